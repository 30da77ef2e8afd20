#!/usr/bin/env bash
# Compiles every source of engine/ and game/ on its own with Debian's em++ (syntax only) and
# prints OK or FAIL with the first error of each failure: what still stands between the sources
# and a web build. Usage: bash scripts/web-survey.sh [PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
source scripts/web-env.sh
log=build/web-survey
mkdir -p "$log"
find engine game -name '*.cpp' | grep -E "${1:-.}" | sort | while read -r src; do
  out="$log/$(echo "$src" | tr / _).log"
  if em++ -std=c++20 -Wall -Wextra -DPLUMVALE_FAULT_POINTS=1 \
      -DPLUMVALE_TIMESERVER_URL='"http://127.0.0.1:8642"' -I. -fsyntax-only "$src" >"$out" 2>&1; then
    echo "OK   $src"
  else
    echo "FAIL $src: $(grep -m1 'error:' "$out" | sed 's/^[^ ]*error: //')"
  fi
done | tee "$log/summary.txt"
echo "$(grep -c '^OK' "$log/summary.txt") compiled, $(grep -c '^FAIL' "$log/summary.txt") failed"
