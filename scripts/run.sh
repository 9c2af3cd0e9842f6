#!/usr/bin/env bash
# Installs what is missing, builds the tool in Release into build/bin/ and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSERVO_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No graphical display is available (DISPLAY is not set), so the window cannot be shown; the build is in build/bin/."
  exit 1
fi
exec ./build/bin/servotool "$@"
