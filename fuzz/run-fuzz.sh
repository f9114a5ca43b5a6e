#!/usr/bin/env bash
# Runs the optimizer's fuzz target: fuzz/run-fuzz.sh BINARY SECONDS
# Seeds: the bundled sample and, where present, the Word corpus. Fails on any crash, sanitizer
# report or input that takes over 5 seconds.
set -euo pipefail
binary=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds"
cp "$root"/examples/*.htm "$work/seeds/"
seed_dirs=("$work/seeds")
if [ -d "$root/../shared/corpus" ]; then
    seed_dirs+=("$root/../shared/corpus")
else
    echo "fuzz: ../shared/corpus is absent; seeding with the sample only"
fi
# Corpus documents are large: cap the input length so a minute covers many mutations.
"$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "${seed_dirs[@]}" \
    >"$work/log" 2>&1 || {
    tail -n 60 "$work/log"
    echo "fuzz: failure; the input is kept in build-fuzz/"
    cp "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-* "$root/build-fuzz/" 2>/dev/null || true
    exit 1
}
grep -E 'stat::number_of_executed_units|Done' "$work/log" | tail -n 2
