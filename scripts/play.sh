#!/usr/bin/env bash
# Builds the game (optimised) and plays it. Arguments go to the executable.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMAVEIL_TESTS=OFF -DLUMAVEIL_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target lumaveil
exec build/play/app/lumaveil "$@"
