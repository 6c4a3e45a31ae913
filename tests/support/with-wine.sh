#!/bin/sh
# Runs a Windows program under Wine in a prefix of the build's own, never the user's ~/.wine.
# Usage: with-wine.sh PREFIX PROGRAM.exe [ARGUMENT...]   runs the program
#        with-wine.sh PREFIX --warm    makes the prefix (slow the first time), starts its server
#        with-wine.sh PREFIX --stop    ends the prefix's server and the programs it runs
#
# Wine starts its server and system processes (winedevice.exe) with the first program, and
# they inherit that program's output. Started by a test under CTest they would hold CTest's
# output pipe open, and CTest would wait for them for ever: so they are started here, with
# their output sent away, before the program runs. Programs started side by side may race
# to start them: `make test` warms the prefix before CTest, and stops its server after.
set -eu

prefix=$1
shift
mkdir -p "$prefix"
export WINEPREFIX="$prefix"
# Wine would otherwise offer to download its .NET and HTML engines into a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all

case "${1:-}" in
--stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    exit 0
    ;;
esac

# Succeeds only when it started a server, which then lasts ten minutes past its last program.
if wineserver -p 600 </dev/null >/dev/null 2>&1; then
    wine cmd /c exit </dev/null >/dev/null 2>&1
fi
[ "${1:-}" = "--warm" ] && exit 0
exec wine "$@"
