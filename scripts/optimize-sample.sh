#!/usr/bin/env bash
# Optimizes the bundled sample with the command line and stores it as File > Save does, its
# pictures copied beside it, so that the result shows complete where it is:
#   scripts/optimize-sample.sh CLI OUT_DIR
# Writes OUT_DIR/sample.htm, its pictures into OUT_DIR/sample/ and sapwick-cli's figures into
# OUT_DIR/stats.json. ./run.sh does this where it cannot start the window.
set -euo pipefail
cli=$(realpath "$1")
mkdir -p "$2"
out_dir=$(cd "$2" && pwd)
cd "$(dirname "$0")/.."

if ! "$cli" --stats -o "$out_dir/sample.htm" examples/sample.htm 2>"$out_dir/stats.json"; then
    cat "$out_dir/stats.json" >&2
    exit 1
fi
