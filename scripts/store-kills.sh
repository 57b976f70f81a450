#!/usr/bin/env bash
# The key-value store under SIGKILLs during flushes: scripts/store-kills.sh [COUNT]
# (default 1000; CI runs 60). Builds the optimised tests first.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
cmake -S . -B build/release -G Ninja -DLUMAVEIL_BENCH=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${JOBS:-4}" --target engine_tests
LUMAVEIL_STORE_KILLS=$count exec build/release/tests/engine_tests --gtest_filter='StoreUnderKills.*'
