#!/usr/bin/env bash
# Builds optimised and runs every Google Benchmark program in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD_DIR=${PLUMVALE_BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMVALE_TESTS=OFF -DPLUMVALE_BENCH=ON
cmake --build "$BUILD_DIR" -j "$(nproc)"

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for b in "$BUILD_DIR"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  taskset -c 0 "$b" "$@" || "$b" "$@"
done
