#!/usr/bin/env bash
# Builds and runs every test twice: optimised, then with AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs missing Debian packages first.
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
# The leak checker's walk of dynamic TLS (the GL driver's, in the window
# tests) can read a stale descriptor and crash, depending on the binary's
# layout; leaving __tls_get_addr alone avoids that walk.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVEIL_SANITIZE=ON
