#!/usr/bin/env bash
# HTML Tidy's Word cleanup of each FILE into OUT/FILE, one after the other, for the batch
# benchmark (tidy's warnings and its exit status for them are left out).
#   bench/tidy_each.sh OUT FILE...
out=$1
shift
for file in "$@"; do
    tidy -q -bare -clean --word-2000 yes -o "$out/$file" "$file" 2>/dev/null
done
exit 0
