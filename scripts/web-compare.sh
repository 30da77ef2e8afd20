#!/usr/bin/env bash
# Holds each farm's browser frame against the headless native frame of the same scene: the
# simulator (PLUMVALE_BUILD_DIR, default build/asan) draws frame 120 of a launch at WIDTH x
# HEIGHT (default 360 x 640) with the time answer 1500000000; the game's test page in headless chromium draws the same frame
# from the same records, seed and frame steps. Prints, per farm, how many pixels differ by more
# than one unit per channel; the pictures (native, browser, differences in red) land in
# build/web/compare. Not part of the test command: a measurement to look at.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${PLUMVALE_BUILD_DIR:-build/asan}
WEB_DIR=${PLUMVALE_WEB_BUILD_DIR:-build/web}
sim="$BUILD_DIR/hosts/sim/plumvale-sim"
[ -x "$sim" ] || { echo "web-compare: no simulator at $sim (build the native tree first)"; exit 1; }
bash scripts/web.sh >/dev/null
site="$WEB_DIR/site"
out="$WEB_DIR/compare"
rm -rf "$out" "$site/compare"
mkdir -p "$out" "$site/compare"
FRAMES=${FRAMES:-120}
WIDTH=${WIDTH:-360}
HEIGHT=${HEIGHT:-640}

for farm in 1 2 3; do
  printf '%s\n' "record int file_complete_tutorial 1" "record int last_visit_farm_type $farm" \
      "record int showed_help_zimbabwe 1" "record int showed_help_edo 1" "uptime 1000" \
      "launch $WIDTH $HEIGHT" "run $(python3 -c "print($FRAMES / 60)")" \
      "screenshot $out/native-farm$farm.png" |
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$sim" - >/dev/null 2>"$out/sim-$farm.log"
  cp "$out/native-farm$farm.png" "$site/compare/"
done

work=$(mktemp -d /tmp/plumvale-webcompare.XXXXXX)
server_pid=""
browser_pid=""
cleanup() {
  if [ -n "$browser_pid" ]; then kill -KILL -- "-$browser_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
results="$work/results.jsonl"
: >"$results"
python3 hosts/web/serve.py --root "$site" --port 0 --results "$results" --shots "$out" \
    --timestamp 1500000000 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^serving ' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
origin=$(sed -n 's|^serving \(http://[^/]*\)/$|\1|p' "$work/server.out")
FLAGS=(--headless=new --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --disable-extensions --mute-audio
       --no-default-browser-check --window-size=$((WIDTH + 40)),$((HEIGHT + 60))
       --enable-unsafe-swiftshader)
[ "$(id -u)" -eq 0 ] && FLAGS+=(--no-sandbox)
for farm in 1 2 3; do
  setsid chromium "${FLAGS[@]}" --user-data-dir="$work/profile-$farm" \
      "$origin/compare_test.html?farm=$farm&frames=$FRAMES&w=$WIDTH&h=$HEIGHT" >"$work/chromium-$farm.log" 2>&1 &
  browser_pid=$!
  for _ in $(seq 900); do
    grep -q "\"done\": true, \"phase\": \"compare-$farm\"\|\"done\":true,\"phase\":\"compare-$farm\"" \
        "$results" && break
    sleep 0.1
  done
  kill -TERM -- "-$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  browser_pid=""
done
python3 - "$results" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    if e.get("figure"):
        share = 100.0 * (e["pixels"] - e["over"]) / e["pixels"]
        print("farm %d (%s, frame %d): %d of %d pixels differ by more than 1 (%.2f%% within 1), "
              "largest difference %d, differing box %s"
              % (e["farm"], e["scene"], e["frames"], e["over"], e["pixels"], share, e["maxDiff"],
                 e["box"]))
    elif "check" in e and not e["ok"]:
        print("FAILED [%s] %s: %s" % (e.get("phase"), e["check"], e.get("detail", "")))
PY
echo "web-compare: pictures in $out"
