#!/usr/bin/env bash
# The bash completion of sapwick-cli, run as bash runs it on a TAB: completion_test.sh CLI SCRIPT
# Every option of the program's --help is offered, values are completed by what they are, and
# FILE arguments by .htm and .html files and folders.
set -uo pipefail
cli=$1
source "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir out "my docs"
touch a.htm B.HTML c.txt d.html

failures=0
# expect WORDS... :: OFFERS...: the words typed, the one under the cursor last, and what a TAB
# must offer there.
expect() {
    local -a words=() wanted=()
    while [ "$1" != :: ]; do
        words+=("$1")
        shift
    done
    shift
    wanted=("$@")
    COMP_WORDS=("$cli" "${words[@]}")
    COMP_CWORD=${#words[@]}
    COMPREPLY=()
    _sapwick_cli
    local got wanted_sorted
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
    wanted_sorted=$(printf '%s\n' "${wanted[@]}" | sort)
    if [ "$got" != "$wanted_sorted" ]; then
        echo "FAIL: sapwick-cli ${words[*]}<TAB>"
        echo "  expected: $(echo $wanted_sorted)"
        echo "  offered:  $(echo $got)"
        failures=$((failures + 1))
    fi
}

expect --le :: --level
expect --out :: --output --out-dir
expect --level "" :: maximum approximate clean
expect -l "" :: maximum approximate clean
expect --level = c :: clean
expect --level = :: maximum approximate clean
expect --out-dir "" :: "my docs" out
expect --out-dir my :: "my docs"
expect -o "" :: a.htm B.HTML c.txt d.html "my docs" out
expect -j "" ::
expect "" :: a.htm B.HTML d.html "my docs" out
expect --stats "" :: a.htm B.HTML d.html "my docs" out
expect -- --l ::

# Every option that --help names is offered after a dash, and nothing else.
mapfile -t help_options < <("$cli" --help | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//; s/[ =][A-Z]+$//' |
    tr ',' '\n' | sed -E 's/^ +//; s/ .*//')
expect - :: "${help_options[@]}"
if [ ${#help_options[@]} -lt 10 ]; then
    echo "FAIL: only ${#help_options[@]} options read from --help: ${help_options[*]}"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "bash completion: all cases passed"
exit $((failures != 0))
