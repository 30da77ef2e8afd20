#!/usr/bin/env bash
# Installs what only the web build and its browser test need, when missing: Debian's emscripten
# (3.1.6, with its prebuilt system libraries) and headless chromium; then the page's npm packages
# (SQLite's wasm build, which reads and writes the desktop's export files), exactly as
# hosts/web/package-lock.json pins them, into <web build>/npm.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh emscripten chromium
if ! command -v npm >/dev/null; then
  bash scripts/deps.sh npm
fi

npm_dir=${PLUMVALE_WEB_BUILD_DIR:-build/web}/npm
# npm ci starts from nothing every time; a tree installed from this very lock is kept.
if [ -d "$npm_dir/node_modules/@sqlite.org/sqlite-wasm/dist" ] &&
   cmp -s hosts/web/package-lock.json "$npm_dir/package-lock.json"; then
  exit 0
fi
mkdir -p "$npm_dir"
cp hosts/web/package.json hosts/web/package-lock.json "$npm_dir/"
# The package names node 22 as its engine for its own node build; the page uses only its
# browser build, so that warning is noise here.
(cd "$npm_dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
