#!/bin/sh
# Runs a command in a headless KDE Wayland session of its own: kwin_wayland on a virtual
# output of 1280x720 with XWayland, PipeWire, and the desktop portal with its KDE side, on a
# session bus and XDG_RUNTIME_DIR of their own, never on the inherited ones. The command sees
# WAYLAND_DISPLAY, DISPLAY (XWayland), QT_QPA_PLATFORM=wayland and the portal, which grants
# control of the desktop without asking.
# Usage: with-kwin.sh COMMAND...
set -eu

here=$(cd "$(dirname "$0")" && pwd)
desktop=KDE
. "$here/wayland-session.sh"

# The installed kwin_wayland carries a file capability (cap_sys_resource) that a container
# without it refuses to execute; a copy carries none.
cp /usr/bin/kwin_wayland "$XDG_RUNTIME_DIR/kwin_wayland"
start kwin "$XDG_RUNTIME_DIR/kwin_wayland" --virtual --xwayland --no-lockscreen \
    --socket "$WAYLAND_DISPLAY" --width 1280 --height 720 "$session_child"
wait_for_compositor kwin_wayland
export QT_QPA_PLATFORM=wayland

# The portal's KDE side is started here, not by the bus, so that it ends with the session.
start portal-kde /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
wait_for_bus_name org.freedesktop.impl.portal.desktop.kde
start_portal
run "$@"
