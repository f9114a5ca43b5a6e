#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files, builds with g++ and with clang++
# (sanitizers), runs every test through CTest and clang-tidy over the sources, builds and checks
# the Debian package (lintian included), builds the window program a second time to see it is
# reproducible, checks the pip install of the Python module, fuzzes the optimizer for a minute,
# then builds the WebAssembly module and tests the npm package and the web page in Node and
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/ensure-deps.sh

echo "== layout of the C++ files"
scripts/check-format.sh

echo "== g++ build, warnings as errors"
CXX=g++ scripts/build.sh build -DSAPWICK_WERROR=ON -DSAPWICK_UI=ON -DSAPWICK_BENCH=ON \
    -DSAPWICK_PACKAGING=ON -DSAPWICK_PYTHON=ON
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

echo "== clang-tidy over the sources the g++ build compiles"
scripts/check-tidy.sh build

echo "== Debian package, checked by lintian, unpacked and run"
packaging/check-package.sh build

echo "== the window program built again elsewhere is the same bytes"
scripts/check-reproducible.sh build

echo "== Python module installed by pip into a fresh virtual environment"
python/check-pip-install.sh

# The Python module is built here too, for clang's warnings; its tests run in the g++ build
# only, as an interpreter without the sanitizers cannot load it.
echo "== clang++ build with address and undefined-behaviour sanitizers"
CXX=clang++ scripts/build.sh build-sanitize -DSAPWICK_WERROR=ON -DSAPWICK_SANITIZE=ON \
    -DSAPWICK_UI=ON -DSAPWICK_BENCH=OFF -DSAPWICK_PACKAGING=OFF -DSAPWICK_PYTHON=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-sanitize --no-tests=error --output-on-failure \
    -j "$jobs" -L sanitize

echo "== fuzzing the optimizer"
CXX=clang++ scripts/build.sh build-fuzz -DSAPWICK_WERROR=ON -DSAPWICK_FUZZ=ON -DSAPWICK_TESTS=OFF \
    -DSAPWICK_BENCH=OFF -DSAPWICK_UI=OFF -DSAPWICK_PACKAGING=OFF -DSAPWICK_PYTHON=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fuzz/run-fuzz.sh build-fuzz/bin/sapwick-fuzz "${SAPWICK_FUZZ_SECONDS:-60}"

echo "== the WebAssembly module, the npm package and the web page, tested in Node and Chromium"
web/check-web.sh build

echo "== all tests passed"
