#!/usr/bin/env bash
# Configures and builds one build tree: [CXX=COMPILER] scripts/build.sh DIR [cmake options...]
# A tree configured before with another compiler than CXX is configured afresh, since CMake
# keeps the compiler of a tree's first configuration whatever CXX says later.
set -euo pipefail
dir=$1
shift

compiler_options=()
if [ -n "${CXX:-}" ]; then
    compiler=$(command -v "$CXX") || {
        echo "build.sh: compiler $CXX not found" >&2
        exit 1
    }
    cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt" 2>/dev/null || true)
    if [ -n "$cached" ] && [ "$(realpath "$cached")" != "$(realpath "$compiler")" ]; then
        echo "== $dir was configured with $cached: configuring it again with $compiler"
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    compiler_options=(-DCMAKE_CXX_COMPILER="$compiler")
fi

cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${compiler_options[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
