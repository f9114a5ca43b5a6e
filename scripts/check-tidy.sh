#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's own sources (not the files
# the build generates), as a build tree compiles them:
#   scripts/check-tidy.sh BUILD_DIR
# BUILD_DIR is a g++ tree configured with compile_commands.json. Fails with the list of the
# findings, each once (a header's finding is reported by every file that includes it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
tidy=clang-tidy-14
command -v "$tidy" >/dev/null || {
    echo "FAIL: $tidy not found (scripts/ensure-deps.sh installs it)"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree's own files that the build compiles, and the folders whose headers are reported.
python3 - "$root" "$build" >"$work/files" <<'PYTHON'
import json, os, sys
root, build = sys.argv[1:]
commands = json.load(open(os.path.join(build, "compile_commands.json")))
files = {entry["file"] for entry in commands}
print("\0".join(sorted(f for f in files if f.startswith(root + "/") and not f.startswith(build + "/"))), end="")
PYTHON
folders=$(cd "$root" && git ls-files '*.h' 2>/dev/null | cut -d/ -f1 | grep -v '\.h$' | sort -u |
    paste -sd'|' || true)
[ -n "$folders" ] || folders=$(cd "$root" && find . -mindepth 2 -name '*.h' -not -path './build*' |
    cut -d/ -f2 | sort -u | paste -sd'|')

# The g++ tree's command lines carry flags clang does not know (GCC's warnings, pybind11's
# -fno-fat-lto-objects): clang is told to pass over them.
status=0
xargs -0 -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet \
    --header-filter="^$root/($folders)/" \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-ignored-optimization-argument \
    <"$work/files" >"$work/out.txt" 2>"$work/err.txt" || status=$?
findings=$(grep -E '^/.*: (warning|error): ' "$work/out.txt" | sed "s|^$root/||" | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    echo "FAIL: clang-tidy finds (checks in .clang-tidy; a check is turned off there only with a reason):"
    if [ -n "$findings" ]; then
        echo "$findings" | sed 's/^/  /'
    else
        grep -v -E '^[0-9]+ warnings? generated|^Suppressed|^Use -header-filter' "$work/err.txt" | head -40
    fi
    exit 1
fi
echo "clang-tidy: no findings in $(tr -cd '\0' <"$work/files" | wc -c) files"
