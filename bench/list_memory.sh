#!/usr/bin/env bash
# The memory of a long list: the peak resident memory of
#   sapwick-cli --files-from LIST -0 --out-dir OUT -q
# for COUNT names (default 1,000,000), beside the bytes of the names themselves, and the same for
# REAL real documents (default 20,000, copies of the sample page in folders of 1,000).
#   bench/list_memory.sh [COUNT [REAL]]
# The COUNT names are of files that are not there, so that the run holds what the plan and the
# scheduling keep for each name while every document fails as quickly as the system answers; the
# real documents show what reading, optimizing and storing add on top.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-1000000}
real=${2:-20000}
CXX=${CXX:-g++} "$root/scripts/build.sh" "$root/build" >/dev/null
cli="$root/build/bin/sapwick-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# peak LABEL LIST: runs the list with GNU time and prints the peak and the list's size.
peak() {
    local label=$1 list=$2
    local names kilobytes seconds
    names=$(tr -cd '\0' <"$list" | wc -c)
    (cd "$work" && /usr/bin/time -f "%M %e" -o "$work/time" "$cli" --files-from "$list" -0 --out-dir "$work/out" -q \
        2>/dev/null) || true
    read -r kilobytes seconds < <(tail -n 1 "$work/time")
    awk -v label="$label" -v n="$names" -v bytes="$(wc -c <"$list")" -v kb="$kilobytes" -v s="$seconds" \
        'BEGIN { printf "%-30s %9d names, %7.1f MB of names: peak %7.1f MB (%5.1f bytes a name), %6.1f s\n",
                 label, n, bytes / 1e6, kb / 1024, kb * 1024 / n, s }'
    rm -rf "$work/out"
}

awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "site/d%04d/page%07d.htm%c", i % 1000, i, 0 }' \
    >"$work/missing.list"
awk -v n=1000 'BEGIN { for (i = 0; i < n; i++) printf "site/d%04d/page%07d.htm%c", i % 1000, i, 0 }' \
    >"$work/small.list"
peak "1,000 names, no files" "$work/small.list"
peak "$count names, no files" "$work/missing.list"

mkdir -p "$work/site"
for ((folder = 0; folder * 1000 < real; folder++)); do
    mkdir -p "$work/site/d$folder"
    for ((i = 0; i < 1000 && folder * 1000 + i < real; i++)); do
        printf "%s\n" "$work/site/d$folder/page$((folder * 1000 + i)).htm"
    done
done | xargs -d '\n' -n 1000 sh -c 'for f; do cp "$0" "$f"; done' "$root/examples/sample.htm"
(cd "$work" && find site -name '*.htm' -print0 >"$work/real.list")
peak "$real real documents" "$work/real.list"
