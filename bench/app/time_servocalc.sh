#!/usr/bin/env bash
# Times `servocalc report` of a three-axis configuration against `servocalc --help` (the start-up
# cost of the program) and reads the peak memory of the report run.
# Usage: bench/app/time_servocalc.sh [BUILD_DIR] [RUNS]   (BUILD_DIR defaults to build, a Release build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-20}
tool="$build/bin/servocalc"
[ -x "$tool" ] || { echo "no $tool: build first (bash scripts/run.sh builds it)"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
config="$work/three-axes.xml"
# A configuration with the three panel axes: resave the built-in defaults into a file.
printf '<?xml version="1.0" encoding="utf-8"?>\r\n<VardokConfiguration/>\r\n' >"$work/empty.xml"
"$tool" resave "$work/empty.xml" "$config"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

measure() {  # prints "median_milliseconds peak_kb"; wall time by the clock, memory by /usr/bin/time
  local times="$work/times" mem="$work/mem"
  : >"$times"; : >"$mem"
  "$@" >/dev/null 2>&1 || true  # warm the file cache
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/one" "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 )) | awk '{printf "%.1f\n", $1 / 1000}' >>"$times"
    cat "$work/one" >>"$mem"
  done
  echo "$(median <"$times") $(sort -n "$mem" | tail -1)"
}

if command -v hyperfine >/dev/null; then
  hyperfine --warmup 3 --runs "$runs" -N "$tool --help" "$tool report $config --output $work/out.json"
fi
read -r help_s help_kb < <(measure "$tool" --help)
read -r report_s report_kb < <(measure "$tool" report "$config" --output "$work/out.json")
echo "runs: $runs each"
echo "servocalc --help:              median ${help_s} ms, peak ${help_kb} KB"
echo "servocalc report (3 axes):     median ${report_s} ms, peak ${report_kb} KB"
awk -v r="$report_s" -v h="$help_s" 'BEGIN { if (h > 0) printf "ratio report / help:           %.2f (goal: at most 1.2)\n", r / h }'
