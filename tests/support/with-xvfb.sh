#!/bin/sh
# Runs a command on an Xvfb of its own, never on the inherited display, so that nothing a
# test types reaches a real desktop. Usage: with-xvfb.sh [-- Xvfb options --] COMMAND...
# Extra Xvfb options go between two "--" (e.g. -- -extension RECORD --).
set -eu

# -noreset: the server would otherwise refuse connections for a moment whenever its last
# client leaves, which tests that connect one after another run into.
xvfb_options="-screen 0 1280x1024x24 -nolisten tcp -noreset"
if [ "${1:-}" = "--" ]; then
    shift
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
        xvfb_options="$xvfb_options $1"
        shift
    done
    [ "$#" -gt 0 ] && shift
fi

tmp=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT INT TERM
mkfifo "$tmp/displayfd"
# shellcheck disable=SC2086
Xvfb -displayfd 3 $xvfb_options 3>"$tmp/displayfd" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
if ! read -r display_number <"$tmp/displayfd"; then
    cat "$tmp/xvfb.log" >&2
    echo "with-xvfb: Xvfb did not start" >&2
    exit 1
fi

unset WAYLAND_DISPLAY
export DISPLAY=":$display_number"
export XDG_SESSION_TYPE=x11
export QT_QPA_PLATFORM=xcb
"$@"
