#!/usr/bin/env bash
# Builds and runs the benchmarks, optimised.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMAVEIL_TESTS=OFF -DLUMAVEIL_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
for b in build/bench/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] && "$b" "$@"
done
