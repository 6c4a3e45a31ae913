# What with-kwin.sh and with-mutter.sh share, sourced by them with `here` (their folder) and
# `desktop` (XDG_CURRENT_DESKTOP) set: running them again on a session bus and
# XDG_RUNTIME_DIR of their own (with-session-bus.sh), starting the session's programs,
# waiting for them, and ending every one of them when the wrapper ends, however it ends.

if [ -z "${BELVO_IN_SESSION_BUS:-}" ]; then
    BELVO_IN_SESSION_BUS=1 exec "$here/with-session-bus.sh" "$0" "$@"
fi
unset BELVO_IN_SESSION_BUS
export XDG_CURRENT_DESKTOP="$desktop"

pids=""
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    # Not children of this shell (the compositor starts them): waited for by polling.
    for pid in $pids; do
        tries=100
        while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
            tries=$((tries - 1))
            sleep 0.1
        done
    done
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

logs="$XDG_RUNTIME_DIR/logs"
mkdir "$logs"

# Prints the end of each program's log and the reason, and ends the wrapper.
fail() {
    for log in "$logs"/*; do
        echo "--- $log" >&2
        tail -n 30 "$log" >&2
    done
    echo "$(basename "$0"): $1" >&2
    exit 1
}

# Waits up to a minute until the command given succeeds.
wait_until() {
    tries=600
    until "$@" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Starts a program in the background, its output in $logs/NAME, ended with the session.
# Usage: start NAME PROGRAM ARGUMENT...
start() {
    name=$1
    shift
    "$@" >"$logs/$name" 2>&1 &
    pids="$pids $!"
}

# Waits until a program owns a name on the session bus.
wait_for_bus_name() {
    wait_until busctl --user status "$1" >/dev/null || fail "nobody took $1 on the session bus"
}

unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
export XDG_SESSION_TYPE=wayland
export WAYLAND_DISPLAY=wayland-belvo

# The compositors share screens, which the portal needs to place the pointer, through
# PipeWire.
start pipewire pipewire
wait_until test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "pipewire did not start"

# The compositor hands XWayland's DISPLAY (and mutter its XAUTHORITY) only to the programs
# it starts: the first of them tells them here, then stays until the session ends.
session_child="$XDG_RUNTIME_DIR/session-child"
cat >"$session_child" <<EOF
#!/bin/sh
echo \$\$ >"$XDG_RUNTIME_DIR/session-child.pid"
echo "\${XAUTHORITY:-}" >"$XDG_RUNTIME_DIR/xauthority"
echo "\$DISPLAY" >"$XDG_RUNTIME_DIR/display.new"
mv "$XDG_RUNTIME_DIR/display.new" "$XDG_RUNTIME_DIR/display"
exec sleep 100000
EOF
chmod +x "$session_child"

# Once the compositor has started $session_child: the session's environment, for the
# command and for the programs the bus starts.
wait_for_compositor() {
    wait_until test -s "$XDG_RUNTIME_DIR/display" || fail "$1 did not start"
    pids="$pids $(cat "$XDG_RUNTIME_DIR/session-child.pid")"
    DISPLAY=$(cat "$XDG_RUNTIME_DIR/display")
    export DISPLAY
    XAUTHORITY=$(cat "$XDG_RUNTIME_DIR/xauthority")
    if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
    dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP \
        XDG_SESSION_TYPE QT_QPA_PLATFORM
}

# The desktop portal, with its document store started here (not by the bus) so that its
# file system under XDG_RUNTIME_DIR is gone before the folder is removed.
start_portal() {
    start document-portal /usr/libexec/xdg-document-portal
    wait_for_bus_name org.freedesktop.portal.Documents
    start portal /usr/libexec/xdg-desktop-portal
    wait_for_bus_name org.freedesktop.portal.Desktop
}

# Runs the command and ends with its status.
run() {
    status=0
    "$@" || status=$?
    exit "$status"
}
