#!/usr/bin/env bash
# ThreadSanitizer: builds the game with -fsanitize=thread and runs the app
# tests, among them a run where the host's thread keeps calling the scale
# callback beside the frames. scripts/tsan.sh [SECONDS] also plays that for
# SECONDS (default 0: only the tests) with random input over every scene.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
seconds=${1:-0}
cmake -S . -B build/tsan -G Ninja -DLUMAVEIL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVEIL_SANITIZE=thread >/dev/null
cmake --build build/tsan -j "$jobs" --target lumaveil lumaveil-monkey app_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
echo "== tsan app tests"
ctest --test-dir build/tsan -j "$jobs" --output-on-failure --timeout 300 -L '^app_tests$'
if [ "$seconds" -gt 0 ]; then
  echo "== tsan monkey with the host's thread calling"
  build/tsan/app/lumaveil-monkey --minutes "$(awk "BEGIN {print $seconds / 60}")" --jobs "$jobs" --host-thread \
    --out build/tsan/monkey-runs
fi
