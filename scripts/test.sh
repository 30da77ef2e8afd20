#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer + UndefinedBehaviorSanitizer
# and runs every test through CTest, the fuzz targets for a bounded time and the web build's test
# in headless chromium; then builds everything once more with clang, optimised (the test suites
# compiled there at -O0), since some warnings only show up when the optimiser runs and clang
# refuses some code GCC takes, and builds, checks and tries the Debian packages. Warnings fail
# both builds. Each further check is one line in the steps below.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says how long it took, so the one that grew shows in the log.
step() { local t0=$SECONDS; "$@"; echo "test.sh: $((SECONDS - t0)) s: $*"; }

# A build that runs behind a step waiting on the clock (the tests' sleeps and settles): at the
# lowest priority it takes only the CPU the step leaves. It gets a process group of its own (job
# control, set -m) so a failing step ends it, but stays in this session: a new session is a
# scheduling group of its own (autogroup), where nice means nothing. finish_behind waits for it
# and fails with its log.
BEHIND_PID='' BEHIND_LOG='' BEHIND_T0=0 BEHIND_CMD=''
behind() {
  BEHIND_LOG=$1 BEHIND_T0=$SECONDS
  shift
  BEHIND_CMD="$*"
  set -m
  nice -n 19 "$@" >"$BEHIND_LOG" 2>&1 &
  BEHIND_PID=$!
  set +m
}
finish_behind() {
  if ! wait "$BEHIND_PID"; then
    tail -n 60 "$BEHIND_LOG"
    echo "test.sh: FAILED: $BEHIND_CMD (whole log: $BEHIND_LOG)"
    BEHIND_PID=''
    return 1
  fi
  BEHIND_PID=''
  echo "test.sh: $((SECONDS - BEHIND_T0)) s since it started: $BEHIND_CMD"
}
trap '[ -z "$BEHIND_PID" ] || kill -- -"$BEHIND_PID" 2>/dev/null || true' EXIT

step bash scripts/deps.sh

BUILD_DIR=${PLUMVALE_BUILD_DIR:-build/asan}
REL_BUILD_DIR=${PLUMVALE_REL_BUILD_DIR:-build/rel}
# The scripts below that use the optimised tree use this one.
export PLUMVALE_REL_BUILD_DIR="$REL_BUILD_DIR"
JOBS=${JOBS:-$(nproc)}

# ccache where it is installed: a second run compiles only what changed. Precompiled headers are
# cached only when ccache is told their defines and time macros are safe to ignore.
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi

# lld links the large sanitized test programs in a quarter of the default linker's time.
LINKER=()
if command -v ld.lld >/dev/null 2>&1; then
    LINKER=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Headless everywhere: no display, no sound device.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# --- the sanitized build and every test ---
# Line tables are all a sanitizer's report needs, and cheaper to make than full debug info.
# Every tree parses the standard headers once per library (PLUMVALE_LIBRARY_PCH).
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLUMVALE_SANITIZE=ON \
    -DPLUMVALE_BENCH=OFF -DPLUMVALE_WERROR=ON -DCMAKE_C_FLAGS_DEBUG=-g1 \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPLUMVALE_LIBRARY_PCH=ON "${LAUNCHER[@]}" "${LINKER[@]}"
# The fuzz targets' tree is built behind the sanitized build and its tests, in the time they
# leave (a link, the content pack's drawing, a test's sleep).
mkdir -p "$BUILD_DIR"
behind "$BUILD_DIR/fuzz-build.log" env PLUMVALE_BUILD_DIR="$BUILD_DIR" FUZZ_BUILD_ONLY=1 \
    bash scripts/fuzz.sh
step cmake --build "$BUILD_DIR" -j "$JOBS"
# One test more than cores: some tests wait on the clock (a window session's settles, the
# responder's timeouts) and the extra one runs in that time.
step ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$((JOBS + 1))" --timeout 300
step finish_behind
# The browser build and its test in headless chromium (about 3 min on two cores from scratch),
# after the sanitized tree: the game's page takes its content pack, and the save file test hands
# files to and from its plumvale-sim. PLUMVALE_WEB_TEST=0 leaves it out.
if [ "${PLUMVALE_WEB_TEST:-1}" != 0 ]; then
  step env PLUMVALE_BUILD_DIR="$BUILD_DIR" bash scripts/web-test.sh
fi
# Nothing runs behind the fuzzers: the responder's target times its good client.
step env PLUMVALE_BUILD_DIR="$BUILD_DIR" bash scripts/fuzz.sh

# --- the optimised build with clang, on the first build's content pack ---
# -O2 as a release is built, without debug info: it is compiled for its warnings, and the
# packages are made from it. Its test suites are not run, only compiled for clang's warnings,
# which clang's front end makes whatever the optimiser does: they build at -O0, a third of the
# tree's compile time less.
cmake -S . -B "$REL_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMVALE_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPLUMVALE_LIBRARY_PCH=ON \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DPLUMVALE_TEST_FLAGS=-O0 \
    -DPLUMVALE_CONTENT_PACK="$(cd "$BUILD_DIR" && pwd)/content" "${LAUNCHER[@]}" \
    "${LINKER[@]}"
step cmake --build "$REL_BUILD_DIR" -j "$JOBS"

# The Debian packages: built from the optimised tree, lintian, installed into a scratch root and
# the time asked through HAProxy in front of two installed responders (scripts/package-test.sh).
step bash scripts/package-test.sh
