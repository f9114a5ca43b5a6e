#!/usr/bin/env bash
# The build type of a fresh configure of the tree: build_type_test.sh SOURCE_DIR CXX
# Without one, a tree is built optimized (Release), as the README's plain
# `cmake -S . -B build && cmake --build build` is; a type that is named is kept, and a
# multi-config generator is given none, since it chooses at build time.
set -uo pipefail
source_dir=$1
compiler=$2
source "$(dirname "$0")/../support/shell_test.sh"

# generator | options | the cache's CMAKE_BUILD_TYPE | a flag the engine is compiled with
cases=(
    "Ninja||Release|-O3"
    "Unix Makefiles||Release|-O3"
    "Ninja|-DCMAKE_BUILD_TYPE=Debug|Debug|-g"
    "Ninja Multi-Config|||"
)
for case in "${cases[@]}"; do
    IFS='|' read -r generator options expected flag <<<"$case"
    tree="$work/tree"
    rm -rf "$tree"
    # shellcheck disable=SC2086  # the options are words
    if ! cmake -S "$source_dir" -B "$tree" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
        -DSAPWICK_UI=OFF -DSAPWICK_TESTS=OFF -DSAPWICK_BENCH=OFF -DSAPWICK_PACKAGING=OFF \
        -DSAPWICK_PYTHON=OFF $options >"$work/configure.log" 2>&1; then
        fail "$generator $options: the configure failed: $(cat "$work/configure.log")"
        continue
    fi
    found=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$tree/CMakeCache.txt")
    [ "$found" = "$expected" ] ||
        fail "$generator $options: CMAKE_BUILD_TYPE is \"$found\", not \"$expected\""
    if [ -n "$flag" ] && ! grep -m1 '"command":.*engine/' "$tree/compile_commands.json" |
        grep -q -- " $flag "; then
        fail "$generator $options: the engine is not compiled with $flag"
    fi
done
finish "build types: a plain configure builds Release, a named type is kept"
