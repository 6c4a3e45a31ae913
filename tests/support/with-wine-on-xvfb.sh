#!/bin/sh
# Runs a Windows program under Wine with windows of its own on an Xvfb of its own (with-xvfb.sh),
# in a prefix of its own: Wine's desktop process takes the display of the program that starts
# it, so a prefix shared with programs run without a display would leave this one none, and
# this display's end would take the desktop from them. The prefix's server ends with the program.
# Usage: with-wine-on-xvfb.sh PREFIX PROGRAM.exe [ARGUMENT...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
shift
exec "$here/with-xvfb.sh" sh -c '
    wine=$0 prefix=$1
    shift
    status=0
    "$wine" "$prefix" "$@" || status=$?
    "$wine" "$prefix" --stop
    exit $status' "$here/with-wine.sh" "$prefix" "$@"
