#!/usr/bin/env bash
# Builds the two libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ and runs each for SECONDS (default 90) from a fresh copy of the seed corpus
# (tests/fuzz/make-seeds.sh): config_load_fuzzer (load, save and reload of the configuration file) and
# calc_run_fuzzer (load, forms of X, Y, B and Z, and the whole calculation of each axis). Exits
# non-zero when a target crashes, aborts on a broken invariant, leaks, hangs or reports a sanitizer
# error; the input that did it is kept under build-fuzz/findings/.
# With FUZZ_RUNS=N each target runs N inputs from the fixed seed 1 instead (SECONDS stays the
# upper bound): the same commit then explores the same inputs on every machine, so a finding in a
# check run can be repeated at once; open-ended runs without it look further.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#   FUZZ_RUNS=50000 bash scripts/fuzz.sh 300
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-90}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config_load_fuzzer calc_run_fuzzer)
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: $0 [SECONDS] [TARGET...]" >&2; exit 2; }

bash scripts/install-deps.sh
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSERVO_SANITIZE=ON -DSERVO_BUILD_FUZZ=ON -DSERVO_BUILD_TESTS=ON >/dev/null
nice cmake --build "$build" --target "${targets[@]}" --parallel 2

# The report needs a GUI application but shows nothing: the minimal platform starts fastest.
export QT_QPA_PLATFORM=minimal
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

fixed=()
if [ -n "${FUZZ_RUNS:-}" ]; then
  [[ $FUZZ_RUNS =~ ^[0-9]+$ ]] || { echo "FUZZ_RUNS must be a number" >&2; exit 2; }
  fixed=(-seed=1 -runs="$FUZZ_RUNS")
fi

findings=$build/findings
mkdir -p "$findings"
passed=0
failed=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  log=$build/$target.log
  rm -rf "$corpus"
  bash tests/fuzz/make-seeds.sh "$corpus"
  echo "== $target: ${FUZZ_RUNS:+$FUZZ_RUNS inputs within }${seconds} s from $(find "$corpus" -type f | wc -l) seeds"
  # -timeout: an input that takes longer is a hang; -max_len: the largest seed with room to grow.
  if nice "$build/bin/$target" -max_total_time="$seconds" -timeout=25 -max_len=16384 \
    "${fixed[@]}" -dict=tests/fuzz/config.dict -artifact_prefix="$findings/$target-" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1; then
    grep -E '^(#[0-9]+[[:space:]]+DONE|Done |stat::)' "$log" || true
    passed=$((passed + 1))
  else
    tail -n 80 "$log"
    echo "== $target FAILED: input under $findings/, full log $log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
