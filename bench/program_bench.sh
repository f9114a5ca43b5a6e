#!/usr/bin/env bash
# The whole program on real pages: sapwick-cli --prefix with one job over copies of the Word
# corpus's documents (../shared/corpus, or $SAPWICK_CORPUS), five copies of each (87 MB), at each
# level: reading, the checks, the optimizer and the writes, as a person's batch runs them. Prints
# the best of five runs in MB/s and the largest resident size, with md5sum over the same files
# as a yardstick of what one plain pass over the bytes costs here.
#   bench/program_bench.sh [BUILD_DIR]      (default: build, built if sapwick-cli is missing)
# The copies go below $TMPDIR, or /dev/shm where there is one, so that the figures are the
# program's and not the disk's syncs; the corpus itself is only read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
corpus=${SAPWICK_CORPUS:-$root/../shared/corpus}
copies=${SAPWICK_BENCH_COPIES:-5}
repeats=${SAPWICK_BENCH_REPEATS:-5}
cli=$build/bin/sapwick-cli
[ -x "$cli" ] || CXX=${CXX:-g++} "$root/scripts/build.sh" "$build" >/dev/null
[ -f "$corpus/MANIFEST.tsv" ] || {
    echo "program_bench: no Word corpus at $corpus (set SAPWICK_CORPUS)" >&2
    exit 1
}

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The documents the manifest lists, each under a name of its own in every copy's folder.
for copy in $(seq "$copies"); do
    mkdir -p "$work/c$copy"
    tail -n +2 "$corpus/MANIFEST.tsv" | cut -f1,2 | while IFS=$'\t' read -r id file; do
        cp "$corpus/$file" "$work/c$copy/$id-$(basename "$file")"
    done
done
files=("$work"/c*/d*)
bytes=$(cat "${files[@]}" | wc -c)
echo "${#files[@]} documents, $bytes bytes, in $TMPDIR"

now() { date +%s.%N; }

# best_of COMMAND...: the best time of $repeats runs, in seconds, the results of the last run
# removed before each; the largest resident size of the runs goes to $work/rss.
best_of() {
    local best="" start end
    : >"$work/rss"
    for _ in $(seq "$repeats"); do
        rm -f "$work"/c*/opt-*
        start=$(now)
        /usr/bin/time -f %M -a -o "$work/rss" "$@" >/dev/null
        end=$(now)
        best=$(awk -v s="$start" -v e="$end" -v best="$best" \
            'BEGIN { t = e - s; if (best == "" || t < best) print t; else print best }')
    done
    echo "$best"
}

report() {  # report NAME SECONDS
    local rss
    rss=$(sort -n "$work/rss" | tail -n 1)
    awk -v name="$1" -v s="$2" -v b="$bytes" -v rss="$rss" \
        'BEGIN { printf "%-44s %7.3f s %8.1f MB/s  %6.1f MB resident\n", name, s, b / 1e6 / s, rss / 1024 }'
}

for level in maximum approximate clean; do
    seconds=$(best_of "$cli" --prefix --jobs 1 --level "$level" -q "${files[@]}")
    report "sapwick-cli --prefix -j1 --level $level" "$seconds"
done
rm -f "$work"/c*/opt-*
seconds=$(best_of md5sum "${files[@]}")
report "md5sum" "$seconds"
