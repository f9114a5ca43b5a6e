# What the shell tests share, read with `source`: a temporary folder $work, removed at exit;
# fail MESSAGE, which reports a failure and counts it; and finish MESSAGE, which ends the test
# with MESSAGE and status 0 when nothing failed, else with status 1.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
finish() {
    [ "$failures" -eq 0 ] && echo "$*"
    exit $((failures != 0))
}
