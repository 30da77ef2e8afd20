#!/usr/bin/env bash
# The figures a newcomer meets first: the largest files and functions in game/, and for each
# farm scene's translation unit the project headers it compiles, which farms they belong to and
# its deepest chain of project includes. Reads the compile commands of an existing build
# (default build/asan; configure it first).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build/asan}
ROOT=$(pwd)
command -v ctags >/dev/null || { echo "needs universal-ctags (scripts/deps.sh)" >&2; exit 1; }
[ -f "$BUILD_DIR/compile_commands.json" ] || { echo "no $BUILD_DIR/compile_commands.json" >&2; exit 1; }

echo "== largest files in game/"
find game -name '*.cpp' -o -name '*.h' | xargs wc -l | sort -rn | sed -n 2,6p
echo "== longest functions in game/ (lines, file, name)"
ctags -R --languages=C++ --kinds-C++=f --fields=+ne -o - game |
  awk -F'\t' '{ n = ""; e = ""
    for (i = 4; i <= NF; i++) { if ($i ~ /^line:/) n = substr($i, 6); if ($i ~ /^end:/) e = substr($i, 5) }
    if (e != "") print e - n + 1, $2, $1 }' | sort -rn | sed -n 1,8p

# The scene units: the shared template and each farm's own scene.
units=$(grep -o '"file": *"[^"]*game/play/[A-Za-z]*\(Scene\|Play\)[A-Za-z]*\.cpp"' \
  "$BUILD_DIR/compile_commands.json" | sed 's/.*"\([^"]*\)"$/\1/' | sort -u)
for unit in $units; do
  line=$(grep -n "\"command\".* -c $unit\"" "$BUILD_DIR/compile_commands.json" | head -1)
  dir=$(sed -n "$((${line%%:*} - 1))p" "$BUILD_DIR/compile_commands.json" |
    sed 's/.*"directory": *"\([^"]*\)".*/\1/')
  command=$(echo "${line#*:}" | sed 's/^ *"command": *"\(.*\)",\{0,1\}$/\1/' |
    sed 's/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g; s/ -o [^ ]*/ /; s/ -fsanitize[^ ]*//g')
  # -H lists every header even when the unit does not compile on its own (a precompiled header).
  { (cd "$dir" && eval "$command -H -fsyntax-only" 2>&1 >/dev/null) || true; } |
    awk -v unit="${unit#"$ROOT"/}" -v root="$ROOT/" '
      /^\.+ / {
        depth = index($0, " ") - 1; path = substr($0, depth + 2)
        own = (path ~ /include_roots\// || index(path, root) == 1)
        sub(/.*include_roots\/[^\/]*\//, "", path)
        if (index(path, root) == 1) path = substr(path, length(root) + 1)
        stack[depth] = own ? path : ""
        if (!own) next
        headers[path] = 1
        chain = ""; n = 0
        for (d = 1; d <= depth; d++) if (stack[d] != "") { n++; chain = chain (n > 1 ? " -> " : "") stack[d] }
        if (n > deepest) { deepest = n; deepestChain = chain }
      }
      END {
        count = 0; japan = zimbabwe = edo = ""
        for (h in headers) {
          count++
          base = h; sub(/.*\//, "", base)
          if (base ~ /^(Z[A-Z]|Zimbabwe)/) zimbabwe = zimbabwe " " base
          else if (base ~ /^(Edo|Mon\.h)/) edo = edo " " base
          else if (base ~ /^(Japan|Yen\.h|CoinLayer|ShopLayer|FactoryManager\.h|CoinCounter\.h|GameScene)/) japan = japan " " base
        }
        print "== " unit ": " count " project headers, deepest project include chain " deepest
        print "   Japan:" japan; print "   Zimbabwe:" zimbabwe; print "   Edo:" edo
        print "   chain: " deepestChain
      }'
done
