#!/usr/bin/env bash
# Installs what is missing, builds, and runs Sapwick.
#   ./run.sh              optimizes the bundled sample document and prints where the result went
#   ./run.sh ARGS...      passes ARGS to sapwick-cli
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
CXX=${CXX:-g++} scripts/build.sh build >/dev/null

if [ $# -gt 0 ]; then
    exec build/bin/sapwick-cli "$@"
fi

out_dir=build/sample-output
mkdir -p "$out_dir"
build/bin/sapwick-cli --stats examples/sample.htm >"$out_dir/sample.htm" 2>"$out_dir/stats.json"
echo "Optimized examples/sample.htm into $out_dir/sample.htm"
cat "$out_dir/stats.json"
