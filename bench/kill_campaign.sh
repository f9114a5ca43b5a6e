#!/usr/bin/env bash
# The kill campaign: sapwick-cli runs --replace, --prefix and --out-dir over a few hundred
# generated Word documents (with pictures of 256 KB) and is killed with SIGKILL at a random moment,
# with a random number of jobs. After each kill every original must hold its old bytes (or, with
# --replace, its complete result), and every result and picture present must be complete: no
# name ever shows a part of a file, and a result page under its name has all of its pictures
# (--out-dir). Temporary files left by the killed run (.sapwick-*) are counted; they are the only
# trace a kill may leave.
#   bench/kill_campaign.sh [TRIALS] [COUNT]     (default 90 trials over 300 documents)
# SAPWICK_CLI names another build of the program to try (the tree's own is built otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trials=${1:-90}
count=${2:-300}
cores=$(nproc)

CXX=${CXX:-g++} "$root/scripts/build.sh" "$root/build" >/dev/null
cli=${SAPWICK_CLI:-$root/build/bin/sapwick-cli}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pristine="$work/pristine"
"$root/build/bin/batch_documents" "$pristine/docs" "$count"
for picture in "$pristine"/docs/report_files/*; do
    head -c 262144 /dev/urandom >>"$picture"
done

# Every file below a folder as "PATH HASH", paths relative to it.
hashes() { (cd "$1" && find . -type f -print0 | xargs -0 -r sha256sum | awk '{ print $2, $1 }'); }

# run MODE FOLDER [JOBS]: the command line of one mode, run in FOLDER/docs.
run() {
    local mode=$1 folder=$2 jobs=${3:-$cores}
    cd "$folder/docs"
    local files=(doc*.htm)
    case $mode in
        replace) "$cli" --replace -q -j "$jobs" "${files[@]}" ;;
        prefix) "$cli" --prefix -q -j "$jobs" "${files[@]}" ;;
        out-dir) "$cli" --out-dir ../out -q -j "$jobs" "${files[@]}" ;;
    esac
}

now() { date +%s.%N; }

modes=(replace prefix out-dir)
declare -A seconds
hashes "$pristine" >"$work/old.txt"
for mode in "${modes[@]}"; do
    rm -rf "$work/ref-$mode" && cp -a "$pristine" "$work/ref-$mode"
    start=$(now)
    (run "$mode" "$work/ref-$mode" >/dev/null 2>&1) || true
    seconds[$mode]=$(awk -v s="$start" -v e="$(now)" 'BEGIN { print e - s }')
    hashes "$work/ref-$mode" >"$work/new-$mode.txt"
    echo "$mode: a whole run takes ${seconds[$mode]} s"
done

totals="$work/totals.txt"
: >"$totals"
for trial in $(seq "$trials"); do
    mode=${modes[$((trial % 3))]}
    jobs=$((RANDOM % cores + 1))
    delay=$(awk -v r="$RANDOM" -v t="${seconds[$mode]}" 'BEGIN { printf "%.3f", r / 32768 * t * 1.2 }')
    folder="$work/trial"
    rm -rf "$folder" && cp -a "$pristine" "$folder"
    (run "$mode" "$folder" "$jobs" >/dev/null 2>&1) &
    pid=$!
    sleep "$delay"
    # The subshell's child is the program: kill it, not the subshell.
    pkill -KILL -P "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    hashes "$folder" >"$work/seen.txt"
    awk -v mode="$mode" -v trial="$trial" -v jobs="$jobs" -v delay="$delay" '
        FILENAME == ARGV[1] { old[$1] = $2; next }
        FILENAME == ARGV[2] { new[$1] = $2; next }
        {
            seen[$1] = $2
            n = split($1, parts, "/")
            if (parts[n] ~ /^\.sapwick-/) { temporaries++; next }
            if ($1 in old && $2 == old[$1]) { if ($1 ~ /\.htm$/) originalsOld++; next }
            if ($1 in new && $2 == new[$1]) { if ($1 in old) originalsReplaced++; else results++; next }
            bad++
            print "trial " trial " (" mode ", " jobs " jobs, killed after " delay " s): " $1 \
                " is neither its old bytes nor a whole result" > "/dev/stderr"
        }
        END {
            for (path in old) if (!(path in seen)) {
                bad++
                print "trial " trial ": " path " is gone" > "/dev/stderr"
            }
            expected = 0
            for (path in new) if (!(path in old) || new[path] != old[path]) expected++
            finished = (mode == "replace" ? originalsReplaced : results) >= expected
            # A whole result page of the output folder and the pictures of its folder.
            for (path in new) {
                if (path !~ /^\.\/out\/.*\/[^\/]+$/ || path ~ /\.htm$/) continue
                folder = path
                sub(/\/[^\/]+$/, "", folder)
                pictures[folder] = pictures[folder] " " path
            }
            for (path in seen) {
                if (path !~ /^\.\/out\/.*\.htm$/ || seen[path] != new[path]) continue
                folder = substr(path, 1, length(path) - 4)
                n = split(pictures[folder], wanted, " ")
                lacking = 0
                for (i = 1; i <= n; i++)
                    if (!(wanted[i] in seen) || seen[wanted[i]] != new[wanted[i]]) lacking++
                if (lacking == 0) continue
                incomplete++
                print "trial " trial ": " path " is stored without " lacking " of its " n \
                    " pictures" > "/dev/stderr"
            }
            printf "%s %d %d %d %d %d %d %d\n", mode, finished, originalsOld + 0, \
                originalsReplaced + 0, results + 0, temporaries + 0, bad + 0, incomplete + 0
        }' "$work/old.txt" "$work/new-$mode.txt" "$work/seen.txt" >>"$totals"
done

awk '{
    runs[$1]++; finished[$1] += $2; old[$1] += $3; replaced[$1] += $4; results[$1] += $5
    temporaries[$1] += $6; bad[$1] += $7; all += $7; incomplete[$1] += $8; pages += $8
}
END {
    printf "%-8s %6s %9s %14s %14s %14s %12s %10s %18s\n", "mode", "trials", "finished",
        "originals old", "replaced whole", "results whole", "temporaries", "damaged",
        "missing pictures"
    for (m in runs)
        printf "%-8s %6d %9d %14d %14d %14d %12d %10d %18d\n", m, runs[m], finished[m], old[m],
            replaced[m], results[m], temporaries[m], bad[m], incomplete[m]
    print (all == 0 ? "no file was ever damaged" : all " files damaged")
    print (pages == 0 ? "no page was ever stored without its pictures" \
                      : pages " pages stored without all their pictures")
    exit all != 0 || pages != 0
}' "$totals"
