#!/usr/bin/env bash
# The instructions the optimizer executes per byte of the Word corpus at each level, counted by
# callgrind over OptimizeDocument alone (not the reading of the documents):
#   bench/instructions.sh [BUILD_DIR]      (default: build; needs valgrind)
# With FUNCTIONS=1 the ten functions that cost the most follow each level's figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
run=$build/bin/corpus_run
[ -x "$run" ] || {
    echo "instructions: $run is missing (a build with -DSAPWICK_BENCH=ON makes it)" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in 0 1 2; do
    name=$(echo maximum approximate clean | cut -d' ' -f$((level + 1)))
    valgrind --tool=callgrind --callgrind-out-file="$work/out.$level" \
        --toggle-collect='sapwick::OptimizeDocument(*' "$run" "$level" >"$work/run.$level" \
        2>"$work/log.$level"
    bytes=$(sed -n 's/.* \([0-9]*\) bytes$/\1/p' "$work/run.$level")
    instructions=$(callgrind_annotate "$work/out.$level" 2>/dev/null |
        sed -n 's/^ *\([0-9,]*\) .*PROGRAM TOTALS.*/\1/p' | tr -d ,)
    awk -v n="$name" -v i="$instructions" -v b="$bytes" \
        'BEGIN { printf "%-12s %14d instructions %10d bytes %6.2f per byte\n", n, i, b, i / b }'
    if [ "${FUNCTIONS:-0}" = 1 ]; then
        callgrind_annotate "$work/out.$level" 2>/dev/null | grep -E '^ *[0-9,]+ \(' | sed -n 2,11p |
            sed -E 's/\(std::.*//; s/ \[.*//' | cut -c1-110
    fi
done
