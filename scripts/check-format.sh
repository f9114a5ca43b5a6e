#!/usr/bin/env bash
# Checks that the tree's C++ files are laid out as .clang-format says:
#   scripts/check-format.sh
# The files git tracks, and new ones it does not ignore, are checked; the check fails with the
# list of those that clang-format would change (clang-format -i FILE... formats them).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
    echo "FAIL: clang-format not found (scripts/ensure-deps.sh installs it)"
    exit 1
}

unformatted=$(git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' |
    xargs -0 -r -P "$(nproc)" -n 16 sh -c '
        for file; do
            [ -f "$file" ] || continue  # deleted in the work tree
            clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || echo "$file"
        done' sh | sort)
if [ -n "$unformatted" ]; then
    echo "FAIL: these files are not formatted as .clang-format says (clang-format -i FILE...):"
    echo "$unformatted" | sed 's/^/  /'
    exit 1
fi
echo "clang-format: every C++ file is formatted"
