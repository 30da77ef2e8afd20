# Sourced by the web scripts: makes Debian's emcc (3.1.6) work whatever node is on PATH.
# - Its JS tools (acorn-optimizer) load acorn from Debian's node modules, which a node that is
#   not Debian's does not search.
# - node 18+ has a built-in fetch, which 3.1.6's generated loader takes for a browser's and uses
#   on a file path; --no-experimental-fetch makes node load the .wasm from disk again.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
PLUMVALE_NODE=(node)
if node --no-experimental-fetch -e '' 2>/dev/null; then
  PLUMVALE_NODE=(node --no-experimental-fetch)
fi
