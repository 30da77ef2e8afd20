#!/usr/bin/env bash
# Measures in headless chromium (not a test): the store's save points on IndexedDB and the size
# of the web build's modules. Prints one line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >/dev/null
build=${PLUMVALE_WEB_BUILD_DIR:-build/web}
work=$(mktemp -d /tmp/plumvale-webbench.XXXXXX)
server_pid=""
browser_pid=""
cleanup() {
  if [ -n "$browser_pid" ]; then kill -KILL -- "-$browser_pid" 2>/dev/null || true; wait "$browser_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
python3 hosts/web/serve.py --root "$build/site" --port 0 --results "$work/results.jsonl" \
    >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q '^serving ' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
origin=$(sed -n 's|^serving \(http://[^/]*\)/$|\1|p' "$work/server.out")
flags=(--headless=new --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
# One page at a time: the store's figures, then the save file's.
for page in store_test transfer_test; do
  setsid chromium "${flags[@]}" "$origin/$page.html?phase=bench" >"$work/chromium.log" 2>&1 &
  browser_pid=$!
  for _ in $(seq 1200); do grep -q '"done": true\|"done":true' "$work/results.jsonl" 2>/dev/null && break; sleep 0.1; done
  kill -KILL -- "-$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  browser_pid=""
  cat "$work/results.jsonl" >>"$work/all.jsonl"
  : >"$work/results.jsonl"
done
python3 - "$work/all.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if "measure" in entry:
        print("%-45s %8.2f %s" % (entry["measure"], entry["value"], entry["unit"]))
PY
for module in "$build"/site/*.wasm; do
  base=${module%.wasm}
  printf '%-45s %8d bytes wasm, %d bytes js\n' "$(basename "$base")" \
      "$(stat -c %s "$module")" "$(stat -c %s "$base.js")"
done
