#!/usr/bin/env bash
# What the syncs that make results last through a crash cost a batch, and the fixed costs of a
# run. On the disk (below the build folder, or $SAPWICK_DISK_DIR): --out-dir and --prefix over
# 2,000 generated documents of about 4 KB (one picture each: the case where syncs weigh most) and
# over 2,000 of 20-400 KB, with 1 job and with every core, each with its syncs and with the syncs
# made no-ops (bench/no_sync.cpp preloaded). On tmpfs: --out-dir with 4 jobs and with every core.
# Then one sapwick-cli run per document on the bundled 3.6 KB sample, to standard output and
# --out-dir on tmpfs.
#   bench/sync_bench.sh [COUNT]      (default 2000)
# SAPWICK_CLI names another build of the program to try (the tree's own is built otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-2000}
cores=$(nproc)
repeats=${SAPWICK_BENCH_REPEATS:-3}

CXX=${CXX:-g++} "$root/scripts/build.sh" "$root/build" -DSAPWICK_BENCH=ON >/dev/null
cli=${SAPWICK_CLI:-$root/build/bin/sapwick-cli}
no_sync="$root/build/lib/libsapwick_no_sync.so"

disk=$(mktemp -d -p "${SAPWICK_DISK_DIR:-$root/build}")
memory=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$disk" "$memory"' EXIT
"$root/build/bin/batch_documents" "$disk/small" "$count" 4000
"$root/build/bin/batch_documents" "$disk/mixed" "$count"
cp -a "$disk/small" "$memory/small"
echo "$count documents; disk: $(df --output=source,fstype "$disk" | tail -1); $cores cores"

now() { date +%s.%N; }

# The best time of RUNS runs of sapwick-cli with OPTIONS over the documents of FOLDER, the
# results below FOLDER/../out or beside the documents, both emptied before each run; with
# PRELOAD set, that library is preloaded.
best_of() {  # best_of RUNS FOLDER PRELOAD OPTIONS...
    local runs=$1 folder=$2 preload=$3 best=""
    shift 3
    for _ in $(seq "$runs"); do
        rm -rf "$folder/../out" "$folder"/opt-* && mkdir -p "$folder/../out"
        sync
        local start end
        start=$(now)
        (cd "$folder" && LD_PRELOAD=$preload "$cli" -q "$@" doc*.htm)
        end=$(now)
        best=$(awk -v s="$start" -v e="$end" -v best="$best" \
            'BEGIN { t = e - s; if (best == "" || t < best) print t; else print best }')
    done
    echo "$best"
}

printf "%-34s %5s %12s %12s %7s\n" "disk batch" "jobs" "syncs" "no syncs" "ratio"
for set in small mixed; do
    for mode in --out-dir --prefix; do
        for jobs in 1 "$cores"; do
            options=("$mode")
            [ "$mode" = --out-dir ] && options+=(../out)
            synced=$(best_of "$repeats" "$disk/$set" "" "${options[@]}" -j "$jobs")
            unsynced=$(best_of "$repeats" "$disk/$set" "$no_sync" "${options[@]}" -j "$jobs")
            awk -v name="$set documents, $mode" -v j="$jobs" -v s="$synced" -v u="$unsynced" \
                -v n="$count" 'BEGIN { printf "%-34s %5d %8.3f s %8.3f s %6.2fx   (%.0f documents/s)\n",
                    name, j, s, u, s / u, n / s }'
        done
    done
done

echo
four=$(best_of "$repeats" "$memory/small" "" --out-dir ../out -j 4)
all=$(best_of "$repeats" "$memory/small" "" --out-dir ../out -j "$cores")
awk -v f="$four" -v a="$all" -v c="$cores" -v n="$count" 'BEGIN {
    printf "tmpfs --out-dir: -j4 %.3f s (%.0f documents/s), -j%d %.3f s (%.0f documents/s): %.2fx\n",
        f, n / f, c, a, n / a, f / a }'

echo
sample="$root/examples/sample.htm"
runs=500
# What starting any program costs here, taken off each run below.
start=$(now)
for _ in $(seq "$runs"); do /bin/true; done
end=$(now)
start_up=$(awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { print (e - s) / n * 1000 }')
for target in stdout out-dir; do
    rm -rf "$memory/one" && mkdir -p "$memory/one"
    start=$(now)
    for _ in $(seq "$runs"); do
        if [ "$target" = stdout ]; then
            "$cli" "$sample" >/dev/null
        else
            "$cli" --out-dir "$memory/one" "$sample"
        fi
    done
    end=$(now)
    awk -v s="$start" -v e="$end" -v n="$runs" -v t="$target" -v u="$start_up" 'BEGIN {
        ms = (e - s) / n * 1000
        printf "one sapwick-cli per document (3.6 KB, %s): %.2f ms, %.2f ms above /bin/true (%.2f ms)\n",
            t, ms, ms - u, u }'
done
