#!/usr/bin/env bash
# The manual page of a program: man_page_test.sh PAGE PROGRAM
# It renders without a warning from man (every kind groff has, "w"), and names every option of
# the program's --help.
set -uo pipefail
page=$1
program=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
status=$?
failures=0
if [ "$status" -ne 0 ] || [ -s "$work/warnings.txt" ]; then
    echo "FAIL: man -l $page (status $status):"
    cat "$work/warnings.txt"
    failures=$((failures + 1))
fi
# man marks hyphenation with U+2010 and may break a long option across lines: join them again.
text=$(tr '\n' ' ' <"$work/page.txt" | sed 's/‐  *//g; s/\x08.//g')
for option in $("$program" --help | grep -E '^ +-' | grep -oE -- '(^| )--?[[:alnum:]][[:alnum:]-]*'); do
    if ! grep -qF -- "$option" <<<"$text"; then
        echo "FAIL: the manual page does not name $option"
        failures=$((failures + 1))
    fi
done
for section in NAME SYNOPSIS DESCRIPTION EXAMPLES "SEE ALSO"; do
    grep -qE "^$section\$" "$work/page.txt" || {
        echo "FAIL: no $section section"
        failures=$((failures + 1))
    }
done
[ "$failures" -eq 0 ] && echo "manual page: renders without warnings and names every option"
exit $((failures != 0))
