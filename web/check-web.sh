#!/usr/bin/env bash
# The web build and its tests, as ./test.sh runs them after the native ones: the WebAssembly
# module and the page built, the npm package's tests in Node (their results against the native
# build's sapwick-cli), the page's in headless Chromium, and the package's tarball.
# Usage: web/check-web.sh [NATIVE_BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
native=$(realpath "${1:-build}")

scripts/build-web.sh

cd web
# The browser tests' driver comes from the npm registry, at the version package-lock.json holds;
# without the registry they are skipped, and say so.
if ! npm ci --no-audit --no-fund --loglevel=error --fetch-retries=1 --fetch-retry-maxtimeout=15000; then
    if timeout 60 npm ping >/dev/null 2>&1; then
        echo "web: npm ci failed with the registry reachable" >&2
        exit 1
    fi
    echo "== web: the npm registry cannot be reached: the browser tests are skipped"
fi

SAPWICK_CLI="$native/bin/sapwick-cli" node --test test/*.test.mjs

# The package's version is the program's (CMake's project version, with a patch number of 0).
version=$(sed -n 's/^project(Sapwick VERSION \([0-9.]*\).*/\1/p' ../CMakeLists.txt)
[[ $version == *.*.* ]] || version=$version.0
packaged=$(node -p 'require("./package.json").version')
if [ "$packaged" != "$version" ]; then
    echo "web: package.json says version $packaged, the program is $version" >&2
    exit 1
fi

# The tarball holds the module, the code and its declarations.
npm pack --dry-run --json 2>/dev/null | node -e '
const [pack] = JSON.parse(require("fs").readFileSync(0, "utf8"));
const files = pack.files.map((f) => f.path).sort();
for (const wanted of ["LICENSE", "README.md", "engine.d.ts", "engine.js", "index.d.ts", "index.js", "package.json", "sapwick.wasm"]) {
  if (!files.includes(wanted)) { console.error(`web: the package lacks ${wanted}`); process.exit(1); }
}
console.log(`== web: npm pack makes ${pack.filename}: ${files.length} files, ${pack.size} bytes packed`);'
