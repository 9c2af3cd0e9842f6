#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless through CTest; then a short run of each fuzz target (scripts/fuzz.sh) and the
# tests of the Windows package under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

part_start=$SECONDS
part() {
  echo "== test: $1 took $((SECONDS - part_start)) s"
  part_start=$SECONDS
}

bash scripts/install-deps.sh
part "packages"
# Qt for Windows (built once per machine, up to an hour on two cores; then cached) builds in the
# background at low priority while the Linux part runs, taking the time a core would stand idle; the
# Windows tests at the end wait for it. Its own session, so that a failed run stops the whole build.
win_deps_log=$(mktemp)
setsid nice -n 15 bash scripts/build-windows.sh --deps >"$win_deps_log" 2>&1 &
win_deps_pid=$!
trap 'kill -- -"$win_deps_pid" 2>/dev/null || true; rm -f "$win_deps_log"' EXIT
# Code style: every source as clang-format 14 (the version Debian 12 ships) writes it.
find src tests bench -name '*.cpp' -o -name '*.h' | sort | xargs clang-format-14 --dry-run --Werror
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSERVO_SANITIZE=ON -DSERVO_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel "$(nproc)"
part "Linux build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-test && ctest --output-on-failure --parallel "$(nproc)")
part "Linux tests"

# About a minute per fuzz target keeps the fuzzing (clang build included) within a few minutes;
# a fixed seed and count of inputs make the outcome the same on every machine for one commit.
FUZZ_RUNS=60000 bash scripts/fuzz.sh 240
part "fuzzing"

# The Windows package: cross-built with MinGW-w64 and run under Wine against the Linux servocalc
# (scripts/test-windows.sh). The first run on a machine builds Qt for Windows (up to an hour on
# two cores); later runs reuse it. The Windows programs run without the sanitizers' settings.
unset QT_QPA_PLATFORM ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
if ! wait "$win_deps_pid"; then
  cat "$win_deps_log"
  echo "== test: the tools or Qt for Windows could not be built" >&2
  exit 1
fi
cat "$win_deps_log"
part "Qt for Windows (rest of the background build)"
bash scripts/test-windows.sh
part "Windows package and its tests"

echo "== test: all took $SECONDS s"
