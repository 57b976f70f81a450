#!/usr/bin/env bash
# Builds and runs every test twice: optimised, then with AddressSanitizer and
# UndefinedBehaviorSanitizer (with the short forms of the guards: a minute of
# random input a scene, the fuzz inputs replayed, 60 kills of the store);
# then the app tests under ThreadSanitizer. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
run() {
  local name=$1; shift
  echo "== $name build"
  cmake -S . -B "build/$name" -G Ninja -DLUMAVEIL_BENCH=OFF "$@" >/dev/null
  cmake --build "build/$name" -j "$jobs"
  echo "== $name tests"
  ctest --test-dir "build/$name" -j "$jobs" --output-on-failure --timeout 300
}
run release -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVEIL_SANITIZE=ON
JOBS=$jobs bash scripts/tsan.sh
