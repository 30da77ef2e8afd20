#!/usr/bin/env bash
# Builds the web host with Debian's emscripten into build/web and lays the site out in
# build/web/site (the page, its scripts, the test pages). Serve it with
#   python3 hosts/web/serve.py --root build/web/site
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

mkdir -p "$BUILD_DIR"
if ! emcmake cmake -S hosts/web -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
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
done
# SQLite's wasm build, for the export files (scripts/web-deps.sh installed it from the lock).
sqlite_dist="$BUILD_DIR/npm/node_modules/@sqlite.org/sqlite-wasm/dist"
mkdir -p "$site/sqlite-wasm"
cp "$sqlite_dist/index.mjs" "$sqlite_dist/sqlite3.wasm" "$site/sqlite-wasm/"
echo "web build: $site"
