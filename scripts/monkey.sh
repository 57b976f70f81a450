#!/usr/bin/env bash
# Random input over every scene of the game under AddressSanitizer and
# UndefinedBehaviorSanitizer: scripts/monkey.sh [MINUTES [SEEDS [FIRST_SEED]]]
# (default 10 minutes, 3 seeds, from seed 1). More options go to the
# monkey itself after "--", e.g. scripts/monkey.sh 5 2 1 -- --scene Phase7ZoomView.
# Prints per scene: simulated minutes, faults, peak nodes, times real time.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}; seeds=${2:-3}; first=${3:-1}
shift $(( $# < 3 ? $# : 3 )) || true
[ "${1:-}" = "--" ] && shift
jobs=${JOBS:-$(nproc)}
cmake -S . -B build/sanitize -G Ninja -DLUMAVEIL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVEIL_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs" --target lumaveil-monkey
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1
exec build/sanitize/app/lumaveil-monkey --minutes "$minutes" --seeds "$seeds" --seed "$first" --jobs "$jobs" \
  --out build/sanitize/monkey-runs "$@"
