#!/usr/bin/env bash
# The window program's --help and --version where there is no display: help_and_version_test.sh
# PROGRAM. Each is answered with status 0 (not Qt's abort for want of a platform), wherever it
# stands among the arguments, and writes no settings file beside the program.
set -uo pipefail
program=$1
source "$(dirname "$0")/../support/shell_test.sh"

# A copy of its own, so that a settings file it wrote would be seen beside it.
cp "$program" "$work/sapwick"

# arguments | the first line printed
cases=(
    "--version|sapwick 2.1"
    "--help|Usage: sapwick [FILE]..."
    "-h|Usage: sapwick [FILE]..."
    "report.htm --version|sapwick 2.1"
    "-platform xcb --help|Usage: sapwick [FILE]..."
)
for case in "${cases[@]}"; do
    IFS='|' read -r arguments expected <<<"$case"
    # shellcheck disable=SC2086  # the arguments are words
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ./sapwick $arguments \
        >"$work/out.txt" 2>"$work/err.txt")
    status=$?
    [ "$status" -eq 0 ] || fail "sapwick $arguments: status $status: $(head -3 "$work/err.txt")"
    first=$(head -1 "$work/out.txt")
    [ "$first" = "$expected" ] || fail "sapwick $arguments printed \"$first\", not \"$expected\""
    [ -s "$work/err.txt" ] && fail "sapwick $arguments wrote to standard error: $(cat "$work/err.txt")"
done
[ -e "$work/spk.ini" ] && fail "a settings file was written beside the program"
finish "sapwick --help and --version: answered without a display"
