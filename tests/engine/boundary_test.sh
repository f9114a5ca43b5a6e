#!/usr/bin/env bash
# The engine's rules are seen by the engine, the tests, the benchmarks and the fuzz target only:
#   boundary_test.sh SOURCE_DIR LINKS
# LINKS (written when the build is configured) says what each target outside tests/, bench/ and
# fuzz/ links ("links TARGET LIBRARIES"): none may link the engine's internal target. No source
# outside engine/, tests/, bench/ and fuzz/ may include a header of the engine's rules either.
# (That the engine's target shows only its include folder is a layout test.)
set -uo pipefail
source=$(realpath "$1")
links=$2
failed=0

while read -r _ target libraries; do
    case ";$libraries;" in
        *";sapwick_engine_internal;"*)
            echo "$target links sapwick_engine_internal"
            failed=1
            ;;
    esac
done < <(grep '^links ' "$links")

# The rules' headers, by name: a folder's own header of the same name is that folder's.
mapfile -t private < <(cd "$source/engine" && ls -- *.h)
while IFS= read -r -d '' file; do
    while IFS= read -r included; do
        name=${included##*/}
        for header in "${private[@]}"; do
            [ "$name" = "$header" ] || continue
            case "$included" in
                */engine/* | engine/*) ;;
                */*) continue ;;
                *) [ -e "$(dirname "$file")/$name" ] && continue ;;
            esac
            echo "${file#"$source"/} includes the engine's private header \"$included\""
            failed=1
        done
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$source" \( -path "$source/.*" -o -path "$source/build*" -o -path "$source/engine" \
             -o -path "$source/tests" -o -path "$source/bench" -o -path "$source/fuzz" \) -prune \
             -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0)

if [ "$failed" -eq 0 ]; then
    echo "only the engine, tests/, bench/ and fuzz/ see the engine's rules"
fi
exit "$failed"
