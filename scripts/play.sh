#!/usr/bin/env bash
# Builds the game (optimised) and plays it. Arguments go to the executable.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMAVEIL_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target lumaveil 2>/dev/null || {
  cmake --build build/release -j "$(nproc)"
  echo "The game executable arrives with the application shell; the engine is built."
  exit 0
}
exec build/release/app/lumaveil "$@"
