#!/usr/bin/env bash
# Builds the suites that run threads (the network worker, the timestamp server, the Java shell
# and the desktop host) under ThreadSanitizer in a tree of their own, and runs them. A report
# fails the run; suppressions live in scripts/tsan.supp and cover only libraries we do not build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

BUILD_DIR=${PLUMVALE_TSAN_BUILD_DIR:-build/tsan}
JOBS=${JOBS:-$(nproc)}

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp}
# Headless everywhere: no display, no sound device.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMVALE_TSAN=ON \
    -DPLUMVALE_BENCH=OFF -DPLUMVALE_WERROR=ON
cmake --build "$BUILD_DIR" -j "$JOBS" --target \
    test_engine_net test_server test_hosts_jni test_hosts_desktop

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300 \
    -R '^(HttpClient|TimestampServer|JniShell|DesktopShell|DesktopWindow|PostsFolder|Rankings|HostOptions|TimeServerChoice)'
