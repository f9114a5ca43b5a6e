#!/usr/bin/env bash
# Checks that the window program of a build tree is reproducible: built again from a copy of
# the sources in other folders, with other modification times, it is the same bytes:
#   scripts/check-reproducible.sh BUILD_DIR
# Only the window's target is built again, with the compiler and the options of BUILD_DIR that
# change code (the build type, and the Python module's position-independent libraries).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cached() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

mkdir "$work/src"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 cp --parents --no-dereference -t "$work/src" 2>/dev/null || true)
else
    tar -C "$root" --exclude='./build' --exclude='./build-*' -cf - . | tar -C "$work/src" -xf -
fi
find "$work/src" -exec touch -h -d '2001-02-03 04:05:06' {} +

cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
    -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
    -DSAPWICK_SANITIZE="$(cached SAPWICK_SANITIZE)" -DSAPWICK_PYTHON="$(cached SAPWICK_PYTHON)" \
    -DSAPWICK_UI=ON -DSAPWICK_TESTS=OFF -DSAPWICK_BENCH=OFF -DSAPWICK_PACKAGING=OFF \
    >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    exit 1
}
cmake --build "$work/build" --target sapwick --parallel "$(nproc)" >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    exit 1
}
if ! cmp "$build/bin/sapwick" "$work/build/bin/sapwick"; then
    echo "FAIL: the window program built again from other folders differs from $build/bin/sapwick"
    exit 1
fi
echo "reproducible: bin/sapwick built again from a copy of the sources is the same $(stat -c %s "$build/bin/sapwick") bytes"
