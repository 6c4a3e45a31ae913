#!/bin/sh
# Runs a command under a small window manager on the display in DISPLAY (an Xvfb of the
# test's own, see with-xvfb.sh), so that windows are framed, stacked and given the keyboard
# as on a desktop. Usage: with-window-manager.sh COMMAND...
set -eu

# Xvfb has no core font but "fixed", and the window manager insists on one.
evilwm --fn fixed &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true' EXIT INT TERM

# The window manager is in charge once it announces itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "with-window-manager: evilwm did not start" >&2
        exit 1
    fi
    sleep 0.1
done
"$@"
