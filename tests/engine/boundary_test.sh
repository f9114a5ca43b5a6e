#!/usr/bin/env bash
# The engine's boundary, as the build and the sources have it:
#   boundary_test.sh SOURCE_DIR FACTS
# FACTS (written when the build is configured) holds the include folders the engine's target
# shows the targets that link it ("include ...") and what each target outside tests/, bench/ and
# fuzz/ links ("links TARGET LIBRARIES"). The engine must show its include folder only, no such
# target may link the engine's internal target, and no source outside engine/, tests/, bench/
# and fuzz/ may include a header of the engine's rules.
set -uo pipefail
source=$(realpath "$1")
facts=$2
failed=0

shown=$(sed -n 's/^include //p' "$facts")
if [ "$shown" != "$source/engine/include" ]; then
    echo "the engine's target shows the include folders: $shown"
    failed=1
fi

while read -r _ target libraries; do
    case ";$libraries;" in
        *";sapwick_engine_internal;"*)
            echo "$target links sapwick_engine_internal"
            failed=1
            ;;
    esac
done < <(grep '^links ' "$facts")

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
    echo "the engine shows only sapwick/ headers, and only tests/, bench/ and fuzz/ see its rules"
fi
exit "$failed"
