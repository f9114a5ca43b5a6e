#!/usr/bin/env bash
# The batch benchmark: sapwick-cli over 1,000 generated Word documents with one job and with
# every core, --prefix also with --verify (each result compared with its document before it is
# stored: --prefix writes one file a document, so that the writes hide little of the check), and
# HTML Tidy's Word cleanup over the same documents, one at a time and as many at once as there
# are cores. Prints the throughput of each run and the ratios.
#   bench/batch_bench.sh [COUNT]      (default 1000; needs a few minutes, mostly for tidy)
# The documents and results are kept below $TMPDIR (/tmp when unset): TMPDIR=/dev/shm measures
# the program without the disk's syncs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-1000}
cores=$(nproc)
repeats=${SAPWICK_BENCH_REPEATS:-5}

"$root/scripts/ensure-deps.sh" tidy
CXX=${CXX:-g++} "$root/scripts/build.sh" "$root/build" >/dev/null
cli="$root/build/bin/sapwick-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
docs="$work/docs"
"$root/build/bin/batch_documents" "$docs" "$count"
bytes=$(cat "$docs"/doc*.htm | wc -c)
echo "$count documents, $bytes bytes, $cores cores"

now() { date +%s.%N; }

# The best time of runs runs of a command, in seconds: best_of RUNS COMMAND... The command runs
# in $docs and writes below $work/out or beside the documents; both are emptied before each run.
best_of() {
    local runs=$1 best=""
    shift
    for _ in $(seq "$runs"); do
        rm -rf "$work/out" "$docs"/opt-* && mkdir -p "$work/out"
        local start end
        start=$(now)
        (cd "$docs" && "$@")
        end=$(now)
        best=$(awk -v s="$start" -v e="$end" -v best="$best" \
            'BEGIN { t = e - s; if (best == "" || t < best) print t; else print best }')
    done
    echo "$best"
}

report() {  # report NAME SECONDS
    awk -v name="$1" -v s="$2" -v n="$count" -v b="$bytes" \
        'BEGIN { printf "%-40s %8.3f s %9.1f documents/s %8.1f MB/s\n", name, s, n / s, b / 1e6 / s }'
}

tidy_all() {  # tidy_all JOBS: the documents in batches of 10, JOBS batches at once
    printf '%s\n' "${files[@]}" | xargs -P "$1" -n 10 "$root/bench/tidy_each.sh" "$work/out"
}

cd "$docs"
files=(doc*.htm)
cli_out_1=$(best_of "$repeats" "$cli" --out-dir "$work/out" --jobs 1 -q "${files[@]}")
cli_out_n=$(best_of "$repeats" "$cli" --out-dir "$work/out" --jobs "$cores" -q "${files[@]}")
cli_prefix_1=$(best_of "$repeats" "$cli" --prefix --jobs 1 -q "${files[@]}")
cli_prefix_n=$(best_of "$repeats" "$cli" --prefix --jobs "$cores" -q "${files[@]}")
cli_verify_1=$(best_of "$repeats" "$cli" --prefix --verify --jobs 1 -q "${files[@]}")
cli_verify_n=$(best_of "$repeats" "$cli" --prefix --verify --jobs "$cores" -q "${files[@]}")
# Tidy takes minutes for one run: it runs once.
tidy_1=$(best_of 1 tidy_all 1)
tidy_n=$(best_of 1 tidy_all "$cores")
rm -rf "$docs"/opt-*

report "sapwick-cli --out-dir, 1 job" "$cli_out_1"
report "sapwick-cli --out-dir, $cores jobs" "$cli_out_n"
report "sapwick-cli --prefix, 1 job" "$cli_prefix_1"
report "sapwick-cli --prefix, $cores jobs" "$cli_prefix_n"
report "sapwick-cli --prefix --verify, 1 job" "$cli_verify_1"
report "sapwick-cli --prefix --verify, $cores jobs" "$cli_verify_n"
report "tidy, one at a time" "$tidy_1"
report "tidy, $cores at a time" "$tidy_n"
awk -v c="$cores" -v o1="$cli_out_1" -v on="$cli_out_n" -v p1="$cli_prefix_1" -v pn="$cli_prefix_n" \
    -v v1="$cli_verify_1" -v vn="$cli_verify_n" -v t1="$tidy_1" -v tn="$tidy_n" 'BEGIN {
    printf "scaling with %d cores: --out-dir %.2fx (%.2f x cores), --prefix %.2fx (%.2f x cores)\n",
        c, o1 / on, o1 / on / c, p1 / pn, p1 / pn / c
    printf "--verify costs %.0f%% on top of --prefix with 1 job, %.0f%% with %d jobs\n",
        (v1 / p1 - 1) * 100, (vn / pn - 1) * 100, c
    printf "against tidy: sapwick-cli --out-dir is %.1fx as fast with 1 job, %.1fx with %d jobs\n",
        t1 / o1, tn / on, c
}'
