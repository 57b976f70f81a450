#!/usr/bin/env bash
# Builds and runs every test twice: optimised, then with AddressSanitizer and
# UndefinedBehaviorSanitizer (with the short forms of the guards: a minute of
# random input a scene, the fuzz inputs replayed, 60 kills of the store);
# then the app tests under ThreadSanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
jobs=${JOBS:-$(nproc)}
run() {
  local name=$1; shift
  echo "== $name build"
  cmake -S . -B "build/$name" -G Ninja -DLUMAVEIL_BENCH=OFF "$@" >/dev/null
  cmake --build "build/$name" -j "$jobs"
  echo "== $name tests"
  ctest --test-dir "build/$name" -j "$jobs" --output-on-failure --timeout 300
  # Once more, each program as one process: state one test leaks into the
  # next shows up only here.
  echo "== $name tests, one process per program"
  local program pids=() failed=0
  for program in "build/$name"/tests/*_tests; do
    [ -x "$program" ] || continue
    "$program" --gtest_brief=1 >"$program.single.log" 2>&1 &
    pids+=("$!:$program")
  done
  local entry
  for entry in "${pids[@]}"; do
    if ! wait "${entry%%:*}"; then
      echo "FAILED as one process: ${entry#*:}"; cat "${entry#*:}.single.log"; failed=1
    else
      echo "$(basename "${entry#*:}"): $(tail -n 1 "${entry#*:}.single.log")"
    fi
  done
  return $failed
}
run release -DCMAKE_BUILD_TYPE=Release
# The leak checker's walk of dynamically loaded thread-local blocks (the
# software GL driver's) can crash at exit on this glibc, depending on how the
# test program happens to be laid out; it does not track those blocks then.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVEIL_SANITIZE=ON
# Each benchmark once, for a few iterations, in the optimised build: they
# must keep running, not be fast (no time is asserted). The scene-change
# bench plays one level here (all nine take minutes in a window).
echo "== benchmarks, a few iterations each"
cmake -S . -B build/release -G Ninja -DLUMAVEIL_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
for b in build/release/bench/*; do
  if [ -x "$b" ] && [ -f "$b" ]; then
    LUMAVEIL_BENCH_LEVEL=level1.lvs "$b" --benchmark_min_time=0.01 >/dev/null || { echo "benchmark $b failed"; exit 1; }
  fi
done
JOBS=$jobs bash scripts/tsan.sh
