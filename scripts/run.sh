#!/usr/bin/env bash
# Installs what is missing, builds the game and starts the desktop host in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD_DIR=${PLUMVALE_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMVALE_TESTS=OFF -DPLUMVALE_BENCH=OFF
# Everything `cmake --install` installs is built here too, so installing right after works.
cmake --build "$BUILD_DIR" -j "$(nproc)" --target plumvale plumvale-timeserver plumvale-sim \
    plumvale_assets

exec "$BUILD_DIR/hosts/desktop/plumvale" --content "$BUILD_DIR/content" "$@"
