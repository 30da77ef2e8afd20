#!/usr/bin/env bash
# Measures in headless chromium (not a test): the store's save points on IndexedDB; each farm's
# launch to its first frame, its frame time at 0 and 2,000 resting coins and the page's memory
# (bench_game.html on the game's test build); the size of the page (wasm, JS, pack) and of the
# test modules. Prints one line per figure.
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
    --shots "$build/bench-shots" >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q '^serving ' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
origin=$(sed -n 's|^serving \(http://[^/]*\)/$|\1|p' "$work/server.out")
flags=(--headless=new --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --enable-unsafe-swiftshader
       --window-size=760,1320)
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
# One page in a browser of its own on a fresh profile, until it posts its done line.
run_page() {
  local page=$1 phase=$2
  setsid chromium "${flags[@]}" --user-data-dir="$work/profile-$phase" "$origin/$page" \
      >"$work/chromium-$phase.log" 2>&1 &
  browser_pid=$!
  for _ in $(seq 1800); do
    grep -q "\"done\": true, \"phase\": \"$phase\"\|\"done\":true,\"phase\":\"$phase\"" \
        "$work/results.jsonl" 2>/dev/null && break
    sleep 0.1
  done
  kill -KILL -- "-$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  browser_pid=""
  # Each page's lines move on, so the next page's done line is the only one waited for.
  cat "$work/results.jsonl" >>"$work/all.jsonl" 2>/dev/null || true
  : >"$work/results.jsonl"
}
run_page "store_test.html?phase=bench" bench
run_page "transfer_test.html?phase=bench" bench
for farm in 1 2 3; do
  run_page "bench_game.html?farm=$farm" "bench-$farm"
done
python3 - "$work/all.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if "measure" in entry:
        print("%-60s %8.2f %s" % (entry["measure"], entry["value"], entry["unit"]))
PY
page="$build/site/plumvale_game"
printf '%-60s %8d bytes wasm, %d bytes js, %d bytes pack\n' "the game's page" \
    "$(stat -c %s "$page.wasm")" "$(stat -c %s "$page.js")" "$(stat -c %s "$page.data")"
if command -v gzip >/dev/null; then
  printf '%-60s %8d bytes wasm, %d bytes js, %d bytes pack\n' "the game's page, gzipped" \
      "$(gzip -9c "$page.wasm" | wc -c)" "$(gzip -9c "$page.js" | wc -c)" \
      "$(gzip -9c "$page.data" | wc -c)"
fi
echo "each farm with its 2,000 coins: $build/bench-shots"
for module in "$build"/site/*.wasm; do
  base=${module%.wasm}
  printf '%-45s %8d bytes wasm, %d bytes js\n' "$(basename "$base")" \
      "$(stat -c %s "$module")" "$(stat -c %s "$base.js")"
done
