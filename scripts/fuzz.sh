#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer (clang, AddressSanitizer, UBSan):
#   scripts/fuzz.sh TARGET SECONDS     TARGET: png particle skeleton atlas store script
# Starts from tests/fuzz/corpus/TARGET; new inputs go to build/fuzz/corpus/TARGET,
# crash inputs to tests/fuzz/crashes/TARGET (commit them: CI replays them).
# Prints the executions done. JOBS runs that many fuzzing processes (1).
set -euo pipefail
cd "$(dirname "$0")/.."
targets="png particle skeleton atlas store script"
if [ $# -ne 2 ] || ! [[ " $targets " == *" $1 "* ]] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: $targets)" >&2
  exit 2
fi
target=$1; seconds=$2; jobs=${JOBS:-1}
bash scripts/install-deps.sh --tests
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DLUMAVEIL_BENCH=OFF -DLUMAVEIL_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "${JOBS:-4}" --target "fuzz_$target"
work=build/fuzz/corpus/$target crashes=tests/fuzz/crashes/$target
mkdir -p "$work" "$crashes"
log=build/fuzz/fuzz_$target.log
set +e
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -malloc_limit_mb=512 -max_len=70000 -print_final_stats=1 -artifact_prefix="$crashes/" \
  $( [ "$jobs" -gt 1 ] && echo "-fork=$jobs" ) "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1
code=$?
set -e
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s+=$2} END {print s+0}')
if [ "$runs" = 0 ]; then runs=$(grep -o '^Done [0-9]*' "$log" | awk '{s+=$2} END {print s+0}'); fi
echo "fuzz $target: $runs executions in $seconds s, exit $code (log: $log)"
ls "$crashes" | grep -v '^\.keep$' | sed "s|^|  crash input: $crashes/|" || true
exit $code
