#!/usr/bin/env bash
# Builds the two Debian packages (the game, the timestamp server), checks them with lintian (no
# errors) and appstreamcli, unpacks both into a scratch root with `dpkg-deb -x` (the machine's
# own /usr is left alone), starts two of the installed responders and HAProxy with the
# installed sample configuration in front of them, all on free loopback ports, and asks for the
# time through the balancer, once with both responders and once with one of them gone.
set -euo pipefail
cd "$(dirname "$0")/.."

# The optimised tree the test command builds anyway, else one of its own.
BUILD_DIR=${PLUMVALE_PKG_BUILD_DIR:-${PLUMVALE_REL_BUILD_DIR:-build/rel}}
JOBS=${JOBS:-$(nproc)}
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

say() { echo "package-test: $*"; }
fail() { echo "package-test: FAILED: $*" >&2; exit 1; }

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMVALE_TESTS=OFF \
      -DPLUMVALE_BENCH=OFF -DPLUMVALE_WERROR=ON "${LAUNCHER[@]}" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
GAME_DEB=$(ls "$BUILD_DIR"/plumvale_*.deb)
SERVER_DEB=$(ls "$BUILD_DIR"/plumvale-timeserver_*.deb)
say "built $(basename "$GAME_DEB") and $(basename "$SERVER_DEB")"

for deb in "$GAME_DEB" "$SERVER_DEB"; do
  # Warnings are shown; only errors fail.
  lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors in $deb"
done
dpkg-deb -f "$GAME_DEB" Depends | grep -q libsdl2 || fail "the game's dependencies were not found"
say "lintian: no errors"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/plumvale-package-test.XXXXXX")
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

ROOT=$WORK/root
dpkg-deb -x "$GAME_DEB" "$ROOT"
dpkg-deb -x "$SERVER_DEB" "$ROOT"
for f in usr/games/plumvale usr/bin/plumvale-sim usr/bin/plumvale-timeserver \
         usr/share/plumvale/content/manifest.txt usr/share/applications/plumvale.desktop \
         usr/share/icons/hicolor/scalable/apps/plumvale.svg \
         usr/share/metainfo/org.plumvale.Plumvale.metainfo.xml \
         lib/systemd/system/plumvale-timeserver@.service \
         usr/share/doc/plumvale-timeserver/examples/haproxy.cfg; do
  [ -e "$ROOT/$f" ] || fail "$f is not in the packages"
done
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.plumvale.Plumvale.metainfo.xml" \
  || fail "the AppStream metainfo does not validate"
grep -q '^DynamicUser=yes' "$ROOT/lib/systemd/system/plumvale-timeserver@.service" \
  || fail "the unit runs without a dynamic user"
"$ROOT/usr/games/plumvale" --version >/dev/null || fail "the installed game does not run"
# The unpacked simulator plays a scenario on the unpacked content pack.
"$ROOT/usr/bin/plumvale-sim" --content "$ROOT/usr/share/plumvale/content" tests/sim/purchases.sim \
  >/dev/null 2>"$WORK/sim.log" || fail "the installed simulator failed: $(tail -n 5 "$WORK/sim.log")"
say "unpacked into a scratch root; the installed files are in place"

# A responder on port 0 takes a free port and says which (in its log).
port_in() {
  local log=$1
  for _ in $(seq 100); do
    if grep -q 'answering' "$log"; then
      sed -n 's/.*answering http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log" | head -n 1
      return
    fi
    sleep 0.05
  done
  fail "a responder did not start: $(cat "$log")"
}
"$ROOT/usr/bin/plumvale-timeserver" --port 0 --host 127.0.0.1 >"$WORK/responder1.log" 2>&1 &
PID1=$!
PIDS+=("$PID1")
"$ROOT/usr/bin/plumvale-timeserver" --port 0 --host 127.0.0.1 >"$WORK/responder2.log" 2>&1 &
PIDS+=($!)
PORT1=$(port_in "$WORK/responder1.log")
PORT2=$(port_in "$WORK/responder2.log")

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The installed sample, pointed at the ports taken; a port another process grabs meanwhile
# makes HAProxy stop at once, and another is tried.
for attempt in 1 2 3 4 5; do
  LB=$(free_port)
  sed -e "s/bind 127\.0\.0\.1:8080/bind 127.0.0.1:$LB/" \
      -e "s/127\.0\.0\.1:8642/127.0.0.1:$PORT1/" -e "s/127\.0\.0\.1:8643/127.0.0.1:$PORT2/" \
      "$ROOT/usr/share/doc/plumvale-timeserver/examples/haproxy.cfg" >"$WORK/haproxy.cfg"
  grep -q "127.0.0.1:$PORT2 check" "$WORK/haproxy.cfg" || fail "the sample names no second responder"
  haproxy -c -q -f "$WORK/haproxy.cfg" || fail "HAProxy refuses the sample configuration"
  haproxy -db -f "$WORK/haproxy.cfg" >"$WORK/haproxy.log" 2>&1 &
  HAPROXY=$!
  sleep 0.3
  if kill -0 "$HAPROXY" 2>/dev/null; then
    PIDS+=("$HAPROXY")
    break
  fi
  [ "$attempt" -lt 5 ] || fail "HAProxy did not start: $(cat "$WORK/haproxy.log")"
done

ask() {
  curl -sf --max-time 3 "http://127.0.0.1:$LB/plumvale_timestamp.php" || true
}
check_answer() {
  local body=$1 now
  now=$(date +%s)
  [[ "$body" =~ ^[0-9]+$ ]] || fail "the balancer answered \"$body\""
  [ $((body - now)) -le 5 ] && [ $((now - body)) -le 5 ] || fail "the time $body is not now ($now)"
}
body=""
for _ in $(seq 100); do
  body=$(ask)
  [ -n "$body" ] && break
  sleep 0.1
done
check_answer "$body"
say "through HAProxy on port $LB (responders on $PORT1 and $PORT2): $body"

# One responder gone: the balancer's health check takes it out, and the time still comes.
kill "$PID1"
answered=0
for _ in $(seq 20); do
  body=$(ask)
  if [ -n "$body" ]; then
    check_answer "$body"
    answered=$((answered + 1))
  fi
  sleep 0.1
done
[ "$answered" -ge 18 ] || fail "with one responder gone only $answered of 20 requests were answered"
say "with one responder stopped, $answered of 20 requests answered"
say "PASSED"
