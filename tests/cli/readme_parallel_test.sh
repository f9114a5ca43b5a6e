#!/usr/bin/env bash
# The README's example of GNU parallel across hosts, run as it stands on one machine:
#   readme_parallel_test.sh README CLI SAMPLE
# The block after "GNU parallel across hosts" is taken from the README, /shared is moved into a
# temporary folder and hosts.txt names this machine (":"). The site is SAMPLE (with its picture
# folder) under several names, endings (.htm, .html, .HTM) and folders, with a piece of Word's
# own in a picture folder; every page of it must come out once, at its place in the tree below
# the output folder, with the bytes `sapwick-cli --out-dir` gives it alone.
set -uo pipefail
readme=$1
cli=$(realpath "$2")
sample=$(realpath "$3")

if ! command -v parallel >/dev/null; then
    echo "GNU parallel is not installed (scripts/ensure-deps.sh installs it)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shared/jobs" "$work/shared/out" "$work/bin"
for page in one.htm a/two.html a/three.HTM b/four.htm b/deeper/five.htm c/six.htm c/one.htm; do
    mkdir -p "$work/shared/site/$(dirname "$page")"
    cp "$sample" "$work/shared/site/$page"
    cp -r "${sample%.htm}_files" "$work/shared/site/$(dirname "$page")/"
done
cp "$sample" "$work/shared/site/a/sample_files/header.htm"  # a piece of Word's, no page
echo : >"$work/hosts.txt"
ln -s "$cli" "$work/bin/sapwick-cli"

# The shell lines of the block, with a "\" at a line's end joining it to the next.
example=$(awk '/GNU parallel across hosts/ { found = 1 } found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$readme" | sed -e "s|/shared|$work/shared|g" -e "s|hosts.txt|$work/hosts.txt|g")
if [ -z "$example" ] || ! grep -q -- '--files-from' <<<"$example"; then
    echo "FAIL: no GNU parallel example with --files-from in $readme"
    exit 1
fi
echo "$example"
(cd "$work" && PATH="$work/bin:$PATH" PARALLEL_HOME="$work/parallel" bash -euo pipefail -c "$example") || {
    echo "FAIL: the example ended with $?"
    exit 1
}

failures=0
documents=0
while IFS= read -r -d '' name; do
    documents=$((documents + 1))
    result="$work/shared/out/${name#./}"
    expected=$(cd "$work/shared/site" && "$cli" --out-dir "$work/alone" "$name" && cat "$work/alone/$(basename "$name")")
    if [ ! -f "$result" ] || [ "$(cat "$result")" != "$expected" ]; then
        echo "FAIL: $name has no result of its own at $result"
        failures=$((failures + 1))
    fi
    rm -rf "$work/alone"
done < <(cd "$work/shared/site" && find . -path '*_files' -prune -o -type f -iname '*.htm*' -print0)
if [ "$documents" -ne 7 ]; then
    echo "FAIL: $documents documents in the site, not 7"
    failures=$((failures + 1))
fi
if [ -e "$work/shared/out/a/sample_files" ]; then
    echo "FAIL: a piece of Word's picture folder was taken for a page"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "the README's GNU parallel example: $documents documents, each at its place in the tree"
exit $((failures != 0))
