#!/usr/bin/env bash
# Times the start of servotool, from the launch of the process to its first painted window, against
# a bare Qt window with the same Chinese captions (bench/app/bare_window.cpp), side by side in one
# run under a private Xvfb. Both programs, started with SERVO_EXIT_ON_SHOW=1, print the wall-clock
# time at which their window finished its first frame and quit; the script takes the clock just
# before it launches each process. Rounds alternate the order of the programs.
# Usage: bench/app/time_startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR: a Release build with -DSERVO_BUILD_BENCH=ON (targets servotool servocalc bare_window);
#   defaults to build-rel.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build-rel}" && pwd)
runs=${2:-30}
tool="$build/bin/servotool"
bare="$build/bin/bare_window"
calc="$build/bin/servocalc"
for p in "$tool" "$bare" "$calc"; do
  [ -x "$p" ] || { echo "no $p: cmake --build $build --target servotool servocalc bare_window"; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian: apt-get install xvfb)"; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private display; Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 2; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# Two settings stores: a fresh one (no remembered file; the window shows the defaults) and one that
# remembers a three-axis configuration (the usual start). Neither touches the user's own settings.
mkdir -p "$work/fresh" "$work/remembered/Velmaront" "$work/cwd"
printf '<?xml version="1.0" encoding="utf-8"?>\r\n<VardokConfiguration/>\r\n' >"$work/empty.xml"
"$calc" resave "$work/empty.xml" "$work/three-axes.xml"
printf '[General]\nXMLPath=%s\n' "$work/three-axes.xml" >"$work/remembered/Velmaront/Movadrix.conf"
cd "$work/cwd"  # no default.xml in the working directory

# One start: prints the milliseconds from the launch to the first painted frame, then the
# milliseconds from the launch to the end of the process.
start_once() {  # CONFIG_HOME PROGRAM
  local t0 t1 shown
  t0=${EPOCHREALTIME/./}
  XDG_CONFIG_HOME="$1" SERVO_EXIT_ON_SHOW=1 "$2" >"$work/out" 2>"$work/err" || true
  t1=${EPOCHREALTIME/./}
  shown=$(awk '$1 == "first-paint-us" {print $2}' "$work/out")
  [ -n "$shown" ] || { echo "$2 showed no window:" >&2; cat "$work/err" >&2; exit 1; }
  awk -v a="$t0" -v b="$shown" -v c="$t1" 'BEGIN {printf "%.2f %.2f\n", (b - a) / 1000, (c - a) / 1000}'
}

names=(bare fresh remembered)
run_case() {  # NAME
  case "$1" in
    bare) start_once "$work/fresh" "$bare" ;;
    fresh) start_once "$work/fresh" "$tool" ;;
    remembered) start_once "$work/remembered" "$tool" ;;
  esac
}
for n in "${names[@]}"; do run_case "$n" >/dev/null; done  # warm the file cache
for i in $(seq "$runs"); do
  # Rotate the order every round so that none of the programs always runs after the same one.
  for k in 0 1 2; do
    n=${names[$(((i + k) % 3))]}
    run_case "$n" >>"$work/$n.times"
  done
done

median() {  # COLUMN FILE
  awk -v c="$1" '{print $c}' "$2" | sort -n |
    awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
}
spread() {  # COLUMN FILE: lowest and highest
  awk -v c="$1" '{print $c}' "$2" | sort -n | awk 'NR==1 {lo=$1} {hi=$1} END {print lo " to " hi}'
}
b=$(median 1 "$work/bare.times")
f=$(median 1 "$work/fresh.times")
r=$(median 1 "$work/remembered.times")
echo "runs: $runs of each, interleaved; display $DISPLAY (Xvfb)"
printf '%-44s %10s %22s %14s\n' "program" "first paint" "(lowest to highest)" "process end"
printf '%-44s %8s ms %22s %11s ms\n' "bare window (same captions)" "$b" "$(spread 1 "$work/bare.times")" \
  "$(median 2 "$work/bare.times")"
printf '%-44s %8s ms %22s %11s ms\n' "servotool, fresh settings, no file" "$f" "$(spread 1 "$work/fresh.times")" \
  "$(median 2 "$work/fresh.times")"
printf '%-44s %8s ms %22s %11s ms\n' "servotool, three-axis file remembered" "$r" \
  "$(spread 1 "$work/remembered.times")" "$(median 2 "$work/remembered.times")"
awk -v b="$b" -v f="$f" -v r="$r" 'BEGIN {
  printf "ratio of the medians, servotool / bare: %.2f (no file), %.2f (three-axis file); goal: at most 1.1\n",
    f / b, r / b }'
# The same ratio round by round (each round runs the three programs within a second or so, so a
# busy moment of the machine weighs on all three alike), then its median.
paste "$work/bare.times" "$work/fresh.times" "$work/remembered.times" >"$work/rounds"
awk '{print $3 / $1}' "$work/rounds" >"$work/ratio.fresh"
awk '{print $5 / $1}' "$work/rounds" >"$work/ratio.remembered"
printf 'median of the round ratios: %.2f (no file), %.2f (three-axis file)\n' \
  "$(median 1 "$work/ratio.fresh")" "$(median 1 "$work/ratio.remembered")"
