#!/usr/bin/env bash
# Runs the optimizer's fuzz target: fuzz/run-fuzz.sh BINARY SECONDS
# Most of the time goes to inputs of up to 64 KB, seeded with the bundled sample and, where
# present, the Word corpus; the last seconds go to inputs of up to 1 MB, seeded with documents of
# the input shapes, so that a shape that costs more than linear time shows up as a timeout. Fails
# on any crash, sanitizer report or input that takes over 5 seconds.
set -euo pipefail
binary=$1
seconds=${2:-60}
long_seconds=$((seconds / 6))
short_seconds=$((seconds - long_seconds))
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds" "$work/long" "$work/shapes"
cp "$root"/examples/*.htm "$work/seeds/"
seed_dirs=("$work/seeds")
if [ -d "$root/../shared/corpus" ]; then
    seed_dirs+=("$root/../shared/corpus")
else
    echo "fuzz: ../shared/corpus is absent; seeding with the sample only"
fi
"$(dirname "$binary")/write_shape_seeds" "$work/shapes" 524288

# fuzz_round NAME SECONDS MAX_LEN [OPTIONS] CORPUS SEEDS...
fuzz_round() {
    local name=$1 time=$2 length=$3
    shift 3
    "$binary" -max_total_time="$time" -timeout=5 -rss_limit_mb=4096 -max_len="$length" \
        -print_final_stats=1 -artifact_prefix="$work/" "$@" \
        >"$work/$name.log" 2>&1 || {
        tail -n 60 "$work/$name.log"
        echo "fuzz: failure in the $name run; the input is kept in build-fuzz/"
        cp "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-* "$root/build-fuzz/" \
            2>/dev/null || true
        exit 1
    }
    echo "fuzz: $name run"
    grep -E 'stat::number_of_executed_units|Done' "$work/$name.log" | tail -n 2
}

# Corpus documents are large: capping the input length lets a minute cover many mutations.
fuzz_round short "$short_seconds" 65536 "$work/corpus" "${seed_dirs[@]}"
# Long inputs from the start, not grown slowly from short ones.
fuzz_round long "$long_seconds" 1048576 -len_control=0 "$work/long" "$work/shapes"
