#!/usr/bin/env bash
# Installs the Debian packages only the web build and its browser test need, when missing:
# Debian's emscripten (3.1.6, with its prebuilt system libraries) and headless chromium.
set -euo pipefail
exec bash "$(dirname "$0")/deps.sh" emscripten chromium
