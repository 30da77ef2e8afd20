#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test through CTest, and the web build's test in headless chromium; then builds
# everything once more optimised, tests and benchmarks included, since some warnings only show up
# when the optimiser runs. Warnings fail both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD_DIR=${PLUMVALE_BUILD_DIR:-build/asan}
JOBS=${JOBS:-$(nproc)}

REL_BUILD_DIR=${PLUMVALE_REL_BUILD_DIR:-build/rel}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMVALE_SANITIZE=ON \
    -DPLUMVALE_BENCH=OFF -DPLUMVALE_WERROR=ON
cmake --build "$BUILD_DIR" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Headless everywhere: no display, no sound device.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The browser build and its test in headless chromium (about 1.5 min on two cores from scratch);
# PLUMVALE_WEB_TEST=0 leaves it out.
if [ "${PLUMVALE_WEB_TEST:-1}" != 0 ]; then
  bash scripts/web-test.sh
fi

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
PLUMVALE_BUILD_DIR="$BUILD_DIR" bash scripts/fuzz.sh

cmake -S . -B "$REL_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMVALE_WERROR=ON
cmake --build "$REL_BUILD_DIR" -j "$JOBS"

# The Debian packages: built from the optimised tree, lintian, installed into a scratch root and
# the time asked through HAProxy in front of two installed responders (scripts/package-test.sh).
bash scripts/package-test.sh
