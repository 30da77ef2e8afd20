#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (-fsanitize=fuzzer,address,undefined) in a
# tree of their own and runs each for a bounded time, seeded from tests/fuzz/corpus and, for the
# pictures and frame lists, from the content pack. Fails when any target finds something; the
# input that did it is kept in build/fuzz/findings/<target>/.
#
#   bash scripts/fuzz.sh                      every target, FUZZ_SECONDS (20) each
#   FUZZ_SECONDS=3600 bash scripts/fuzz.sh fuzz_png fuzz_timestamp_server
#
# What a target learns is kept between runs in build/fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

FUZZ_DIR=${PLUMVALE_FUZZ_BUILD_DIR:-build/fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
JOBS=${JOBS:-4}
# The content pack the main build drew (the test command builds it first); drawn here otherwise.
PACK_DIR=${PLUMVALE_BUILD_DIR:-build/asan}/content

ALL=(fuzz_timestamp_answer fuzz_frame_list fuzz_png fuzz_records fuzz_sim_script
     fuzz_timestamp_server)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")

# Precompiled headers are cached only when ccache is told their defines and time macros are safe
# to ignore.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# Warnings are the GCC builds' business; this tree looks for crashes, leaks and hangs.
# Line tables are all a finding's stack needs; the code is the same -O2 as with full debug info.
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DPLUMVALE_FUZZ=ON -DPLUMVALE_TESTS=OFF -DPLUMVALE_BENCH=OFF -DPLUMVALE_WERROR=OFF \
    -DPLUMVALE_LIBRARY_PCH=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$FUZZ_DIR" -j "$JOBS" --target "${TARGETS[@]}"
# FUZZ_BUILD_ONLY=1: the targets are built and nothing is run (the test command builds them
# behind its own build and tests, before the pack the seeds come from is drawn).
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0
if [ ! -d "$PACK_DIR/images" ]; then
  cmake --build "$FUZZ_DIR" -j "$JOBS" --target plumvale_assets
  PACK_DIR=$FUZZ_DIR/content
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The pack's pictures (all but the large backgrounds, which only slow each input down) and its
# frame lists as seeds.
PACK_SEEDS=$FUZZ_DIR/pack-seeds
rm -rf "$PACK_SEEDS"
mkdir -p "$PACK_SEEDS/fuzz_png" "$PACK_SEEDS/fuzz_frame_list"
find "$PACK_DIR/images" -name '*.png' -size -100k -exec cp {} "$PACK_SEEDS/fuzz_png/" \;
find "$PACK_DIR/images" -name '*.plist' -exec cp {} "$PACK_SEEDS/fuzz_frame_list/" \;

run_target() {
  local target=$1 name=${1#fuzz_}
  local corpus=$FUZZ_DIR/corpus/$target findings=$FUZZ_DIR/findings/$target
  mkdir -p "$corpus" "$findings"
  local seeds=(tests/fuzz/corpus/"$name")
  [ -d "$PACK_SEEDS/$target" ] && seeds+=("$PACK_SEEDS/$target")
  if "$FUZZ_DIR/tests/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
      "$corpus" "${seeds[@]}" >"$FUZZ_DIR/$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 '^stat::number_of_executed_units' "$FUZZ_DIR/$target.log" |
      awk '{print $2}') inputs, nothing found"
  else
    echo "fuzz: $target FOUND SOMETHING (log: $FUZZ_DIR/$target.log, input: $findings/)"
    tail -40 "$FUZZ_DIR/$target.log"
    return 1
  fi
}

failed=0
pids=()
# The responder's target times a good client to 2 s, so it runs alone, after the others.
for target in "${TARGETS[@]}"; do
  [ "$target" = fuzz_timestamp_server ] && continue
  run_target "$target" & pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
for target in "${TARGETS[@]}"; do
  if [ "$target" = fuzz_timestamp_server ]; then
    run_target "$target" || failed=1
  fi
done
exit $failed
