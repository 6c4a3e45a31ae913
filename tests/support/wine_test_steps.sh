# The steps that the shell tests of Windows programs under Wine share; sourced. The test
# defines `tmp` (its folder) and `fail MESSAGE` (which ends it) first.

# wait_until DESCRIPTION COMMAND...: runs the command until it succeeds, for up to 60 s.
wait_until() {
    what=$1
    shift
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    fail "$what"
}
# file_has FILE TEXT: the file is there and holds the text.
file_has() {
    [ -s "$1" ] && grep -qF "$2" "$1"
}
# A Windows name for a file of the test's folder (Wine's Z: is /).
windows_name() {
    printf 'Z:%s' "$(printf '%s' "$tmp/$1" | tr / '\\')"
}
