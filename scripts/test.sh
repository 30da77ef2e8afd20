#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test (unit suites and simulator scenarios) through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD_DIR=${PLUMVALE_BUILD_DIR:-build/asan}
JOBS=${JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMVALE_SANITIZE=ON -DPLUMVALE_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Headless everywhere: no display, no sound device.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
