#!/usr/bin/env bash
# Screenshots of the window for the README and docs/screenshots/: under Xvfb, the screenshot program
# starts the window from a fresh settings store, clicks "开始计算" on each tab (controls found by
# their object names) and writes the window; then the panel screenshots (calculator, tooltip).
# Needs xvfb (apt-get install xvfb); builds the two screenshot programs into build-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshots}")
cmake -S . -B build-shots -DCMAKE_BUILD_TYPE=Release -DSERVO_BUILD_TESTS=ON >/dev/null
cmake --build build-shots --target windowshots panelshots --parallel "$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && HOME=$work xvfb-run -a -s "-screen 0 1400x1000x24" "$OLDPWD/build-shots/bin/windowshots" "$out")
xvfb-run -a -s "-screen 0 1280x900x24" build-shots/bin/panelshots "$out"
