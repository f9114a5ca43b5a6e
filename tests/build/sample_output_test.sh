#!/usr/bin/env bash
# What ./run.sh leaves without a display: sample_output_test.sh SOURCE_DIR CLI
# The sample's result is complete where it is stored: each picture it shows is a file beside
# it, a copy of the sample's own, and the figures of the run are beside it too.
set -uo pipefail
source_dir=$1
cli=$2
source "$(dirname "$0")/../support/shell_test.sh"

out="$work/sample-output"
"$source_dir/scripts/optimize-sample.sh" "$cli" "$out" || fail "optimize-sample.sh failed"
pictures=$(grep -o -i 'src="[^"]*"' "$out/sample.htm" | sed 's/^src="//I; s/"$//')
[ "$pictures" = $'sample/image001.gif\nsample/image002.png' ] ||
    fail "the result shows the pictures \"$pictures\""
for picture in $pictures; do
    cmp -s "$out/$picture" "$source_dir/examples/sample_files/${picture#sample/}" ||
        fail "$picture is not beside the result as a copy of the sample's"
done
grep -q '"file":"examples/sample.htm"' "$out/stats.json" ||
    fail "stats.json lacks the sample's figures: $(cat "$out/stats.json")"
finish "sample output: complete, its pictures beside it"
