#!/usr/bin/env bash
# Builds the web host with Debian's emscripten into build/web and lays the site out in
# build/web/site (the game's page with its content pack, the test pages). Serve it with
#   bash scripts/web-serve.sh
# The pack is the native build's (PLUMVALE_BUILD_DIR, default build/asan); when that tree has
# none, only the pack's generator is built natively, in build/web-pack.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web-deps.sh
source scripts/web-env.sh

BUILD_DIR=${PLUMVALE_WEB_BUILD_DIR:-build/web}
JOBS=${JOBS:-4}
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

pack=${PLUMVALE_BUILD_DIR:-build/asan}/content
if [ ! -f "$pack/manifest.txt" ]; then
  pack_tree=build/web-pack
  cmake -S . -B "$pack_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMVALE_TESTS=OFF \
      -DPLUMVALE_BENCH=OFF "${LAUNCHER[@]}" >/dev/null
  cmake --build "$pack_tree" -j "$JOBS" --target plumvale_assets
  pack=$pack_tree/content
fi
pack=$(cd "$pack" && pwd)

mkdir -p "$BUILD_DIR"
if ! emcmake cmake -S hosts/web -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPLUMVALE_WEB_GAME=ON -DPLUMVALE_WEB_CONTENT_DIR="$pack" \
    "${LAUNCHER[@]}" >"$BUILD_DIR/configure.log" 2>&1; then
  cat "$BUILD_DIR/configure.log"
  exit 1
fi
cmake --build "$BUILD_DIR" -j "$JOBS"

site="$BUILD_DIR/site"
mkdir -p "$site"
cp hosts/web/page/* "$site/"
cp hosts/web/tests/*.html "$site/"
for program in "$BUILD_DIR"/tests/*.wasm "$BUILD_DIR"/*.wasm; do
  [ -e "$program" ] || continue
  cp "$program" "${program%.wasm}.js" "$site/"
  if [ -e "${program%.wasm}.data" ]; then cp "${program%.wasm}.data" "$site/"; fi
done
# SQLite's wasm build, for the export files (scripts/web-deps.sh installed it from the lock).
sqlite_dist="$BUILD_DIR/npm/node_modules/@sqlite.org/sqlite-wasm/dist"
mkdir -p "$site/sqlite-wasm"
cp "$sqlite_dist/index.mjs" "$sqlite_dist/sqlite3.wasm" "$site/sqlite-wasm/"
echo "web build: $site"
