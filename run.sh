#!/usr/bin/env bash
# Installs what is missing, builds, and runs Sapwick.
#   ./run.sh              starts the window; without a display, optimizes the bundled sample
#                         from the command line instead and says where the result went
#   ./run.sh ARGS...      passes ARGS to sapwick-cli
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
CXX=${CXX:-g++} scripts/build.sh build >/dev/null

if [ $# -gt 0 ]; then
    exec build/bin/sapwick-cli "$@"
fi

if [ -x build/bin/sapwick ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec build/bin/sapwick
fi
if [ -x build/bin/sapwick ]; then
    echo "No display available: optimizing the sample from the command line instead."
else
    echo "The window program was not built (Qt 6 Widgets missing): optimizing the sample from the command line instead."
fi

out_dir=build/sample-output
scripts/optimize-sample.sh build/bin/sapwick-cli "$out_dir"
echo "Optimized examples/sample.htm into $out_dir/sample.htm, its pictures into $out_dir/sample/"
cat "$out_dir/stats.json"
