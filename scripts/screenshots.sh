#!/usr/bin/env bash
# Screenshots of the window for the README and docs/screenshots/: starts the program from a fresh
# settings store under Xvfb, clicks "开始计算" on each tab and captures the window.
# Needs xvfb, xdotool and ImageMagick (apt-get install xvfb xdotool imagemagick); build first.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
tool=$PWD/build/bin/servotool
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

Xvfb :77 -screen 0 1400x1000x24 >/dev/null 2>&1 &
export DISPLAY=:77
sleep 1
(cd "$work" && HOME=$work "$tool" >/dev/null 2>&1 &)
for _ in $(seq 50); do
  win=$(xdotool search --name "伺服参数计算工具" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "the window did not appear"; exit 1; }
sleep 0.5

tab_x=(53 160 265)  # centres of the three tabs, relative to the window
names=(x y b)
for i in 0 1 2; do
  xdotool mousemove --window "$win" "${tab_x[$i]}" 38 click 1
  sleep 0.3
  xdotool mousemove --window "$win" 404 311 click 1  # 开始计算
  sleep 0.5
  import -window "$win" "$out/window-${names[$i]}.png"
done
echo "written: $out/window-{x,y,b}.png"
