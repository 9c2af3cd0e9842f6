#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test headless through CTest; then a short run of each fuzz target (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

part_start=$SECONDS
part() {
  echo "== test: $1 took $((SECONDS - part_start)) s"
  part_start=$SECONDS
}

bash scripts/install-deps.sh
part "packages"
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

echo "== test: all took $SECONDS s"
