#!/usr/bin/env bash
# Builds the engine as WebAssembly with Debian's Emscripten into build-web/, puts the module into
# the npm package folder web/ (then `cd web && npm pack` makes the package), and makes the web
# page's two generated scripts: the engine as a classic script and the module inside one, so that
# the page works from file:// where a page may fetch nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten's own JavaScript tools need Debian's acorn, which a Node.js not from Debian does not
# look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAPWICK_TESTS=OFF \
    -DSAPWICK_UI=OFF -DSAPWICK_BENCH=OFF -DSAPWICK_PACKAGING=OFF -DSAPWICK_PYTHON=OFF >/dev/null
cmake --build build-web --parallel "$(nproc)"

cp build-web/bin/sapwick.wasm web/sapwick.wasm
cp LICENSE web/LICENSE  # the package carries the licence of the sources it is built from

generated="// Made by scripts/build-web.sh; not to be edited."
{
    echo "$generated"
    echo "// The engine of web/engine.js as a function, which the page also hands to its worker."
    echo "function sapwickEngineModule() {"
    sed -e 's/^export //' web/engine.js
    echo "  return { instantiate, LEVELS, SapwickError };"
    echo "}"
} >web/page/sapwick-engine.js
{
    echo "$generated"
    printf "var sapwickWasmBase64 = '"
    base64 -w0 web/sapwick.wasm
    echo "';"
} >web/page/sapwick-wasm.js

echo "== web/sapwick.wasm: $(stat -c %s web/sapwick.wasm) bytes"
