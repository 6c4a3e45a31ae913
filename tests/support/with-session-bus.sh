#!/bin/sh
# Runs a command on a session bus of its own, with its own XDG_RUNTIME_DIR, never on the
# inherited ones, so that nothing a test asks of a desktop portal reaches a real desktop.
# Usage: with-session-bus.sh COMMAND...
set -eu

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT INT TERM
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
# Nor the inherited desktop's name: the programs under test would act for that desktop.
unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
