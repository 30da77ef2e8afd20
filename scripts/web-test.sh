#!/usr/bin/env bash
# The browser test: builds the web host, serves it on a free loopback port and runs Debian's
# headless chromium on the test pages. The store's write phase is followed by a kill of the whole
# browser (SIGKILL, no shutdown) once its last save answered; the read phase then starts a new
# browser on the same profile. Prints "N passed, N failed" and fails when any check failed or a
# phase did not finish.
set -euo pipefail
cd "$(dirname "$0")/.."

# The build's output is kept quiet unless it fails, when its end says why.
build_log=$(mktemp /tmp/plumvale-webbuild.XXXXXX)
if ! bash scripts/web.sh >"$build_log" 2>&1; then
  tail -n 40 "$build_log" >&2
  echo "web-test: the web build failed (whole output: $build_log)" >&2
  exit 1
fi
rm -f "$build_log"
site=${PLUMVALE_WEB_BUILD_DIR:-build/web}/site
work=$(mktemp -d /tmp/plumvale-webtest.XXXXXX)
results="$work/results.jsonl"
: >"$results"
PHASE_LIMIT=${PLUMVALE_WEB_PHASE_SECONDS:-90}

server_pid=""
browser_pid=""
cleanup() {
  if [ -n "$browser_pid" ]; then kill -KILL -- "-$browser_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work" "$site/files"
}
trap cleanup EXIT

python3 hosts/web/serve.py --root "$site" --port 0 --results "$results" >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q '^serving ' "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
origin=$(sed -n 's|^serving \(http://[^/]*\)/$|\1|p' "$work/server.out")
[ -n "$origin" ] || { cat "$work/server.out"; echo "the test server did not start"; exit 1; }

CHROMIUM_FLAGS=(--headless=new --disable-gpu --no-first-run --disable-background-networking
                --disable-component-update --disable-sync --disable-extensions
                --no-default-browser-check --autoplay-policy=no-user-gesture-required
                --mute-audio)
if [ "$(id -u)" -eq 0 ]; then
  CHROMIUM_FLAGS+=(--no-sandbox)
fi

# Opens one test page in a browser of its own process group on `profile`; waits for the phase's
# done line, then ends the browser with `signal`.
run_phase() {
  local page=$1 phase=$2 profile=$3 signal=$4
  setsid chromium "${CHROMIUM_FLAGS[@]}" --user-data-dir="$profile" \
      "$origin/$page?phase=$phase" >"$work/chromium-$phase.log" 2>&1 &
  browser_pid=$!
  local waited=0
  until grep -q "\"done\": true, \"phase\": \"$phase\"\|\"done\":true,\"phase\":\"$phase\"" "$results"; do
    if [ "$waited" -ge $((PHASE_LIMIT * 10)) ]; then
      echo "{\"check\": \"phase $phase finished within ${PHASE_LIMIT} s\", \"ok\": false, \"phase\": \"$phase\"}" >>"$results"
      break
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  kill "-$signal" -- "-$browser_pid" 2>/dev/null || true
  wait "$browser_pid" 2>/dev/null || true
  browser_pid=""
}

run_phase store_test.html write "$work/profile" KILL
run_phase store_test.html read "$work/profile" TERM
run_phase store_test.html refused "$work/profile-refused" TERM
run_phase store_test.html nodb "$work/profile-nodb" TERM
run_phase store_test.html locked "$work/profile-locked" TERM
run_phase store_test.html net "$work/profile-net" TERM
run_phase shell_test.html shell "$work/profile-shell" TERM
run_phase host_test.html host "$work/profile-host" TERM
run_phase audio_test.html audio "$work/profile-audio" TERM

# The save file between browser and desktop: the page's export imported by the desktop, the
# desktop's export imported by the page, bad files refused by both with the same reason. The
# desktop's side is the native tree's plumvale-sim (its export and import are the desktop's).
native_build=${PLUMVALE_BUILD_DIR:-build/asan}
sim=${PLUMVALE_SIM:-$native_build/hosts/sim/plumvale-sim}
if [ ! -x "$sim" ] && [ -f "$native_build/build.ninja" ]; then
  cmake --build "$native_build" --target plumvale-sim >"$work/sim-build.log" 2>&1 || true
fi
fail_check() {
  python3 -c 'import json, sys; print(json.dumps({"check": sys.argv[1], "ok": False,
    "detail": sys.argv[2], "phase": "desktop"}))' "$1" "$2" >>"$results"
}
tools=hosts/web/tests/transfer_native.py
rm -rf "$site/files"
mkdir -p "$site/files"
native_fixture=0
if [ ! -x "$sim" ]; then
  fail_check "the native plumvale-sim is built" "none at $sim: build the native tree first"
elif python3 "$tools" fixture "$sim" "$site/files" 2>"$work/fixture.err"; then
  native_fixture=1
else
  fail_check "the desktop exports the fixture" "$(cat "$work/fixture.err")"
fi
run_phase transfer_test.html export "$work/profile-export" TERM
python3 - "$results" "$site/files" <<'PY'
import base64, json, os, sys
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if entry.get("file") == "browser.plumvale":
        with open(os.path.join(sys.argv[2], "browser.plumvale"), "wb") as out:
            out.write(base64.b64decode(entry["base64"]))
PY
run_phase transfer_test.html import-browser "$work/profile-import-browser" TERM
run_phase transfer_test.html page "$work/profile-page" TERM
if [ "$native_fixture" = 1 ]; then
  run_phase transfer_test.html import-native "$work/profile-import-native" TERM
fi
run_phase transfer_test.html refuse "$work/profile-refuse" TERM
if [ -x "$sim" ]; then
  python3 "$tools" check "$sim" "$results"
fi

python3 - "$results" <<'PY'
import json, sys
passed = failed = 0
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if "check" not in entry:
        continue
    if entry["ok"]:
        passed += 1
    else:
        failed += 1
        print("FAILED [%s] %s: %s" % (entry.get("phase"), entry["check"], entry.get("detail", "")))
print("web: %d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
PY
