#!/bin/sh
# Runs a command in a headless GNOME Wayland session of its own: mutter on a virtual monitor
# of 1280x720 with XWayland, PipeWire, and the desktop portal with its GNOME
# side, on a session bus and XDG_RUNTIME_DIR of their own, never on the inherited ones. The
# command sees WAYLAND_DISPLAY, DISPLAY (XWayland), QT_QPA_PLATFORM=wayland and the portal;
# every remote desktop consent dialog is accepted through the accessibility bus, as a user
# would (accept_remote_desktop.py).
# Usage: with-mutter.sh COMMAND...
set -eu

here=$(cd "$(dirname "$0")" && pwd)
desktop=GNOME
. "$here/wayland-session.sh"

start mutter mutter --headless --wayland --wayland-display "$WAYLAND_DISPLAY" \
    --virtual-monitor 1280x720 -- "$session_child"
wait_for_compositor mutter
export QT_QPA_PLATFORM=wayland

start portal-gnome /usr/libexec/xdg-desktop-portal-gnome
wait_for_bus_name org.freedesktop.impl.portal.desktop.gnome
start_portal
start accept /usr/bin/python3 "$here/accept_remote_desktop.py"
run "$@"
