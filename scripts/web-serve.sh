#!/usr/bin/env bash
# Builds the web host and serves it for play on loopback: open the printed address in a browser
# (a phone on the same machine's network needs --host 0.0.0.0). Usage:
#   bash scripts/web-serve.sh [--port N] [--host ADDR]     (default 127.0.0.1:8080)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh
exec python3 hosts/web/serve.py --root "${PLUMVALE_WEB_BUILD_DIR:-build/web}/site" "$@"
