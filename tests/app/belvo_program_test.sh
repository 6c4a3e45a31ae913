#!/bin/sh
# The Belvo program as started by a user: it carries its version; without a display it says
# so in one line and fails; on an X server (here its own Xvfb, also when the session claims
# to be Wayland) it shows its window as described, shows a failed command in a box titled
# "Belvo", and its popup menu's exit entry or a termination signal ends it cleanly.
# Usage: belvo_program_test.sh PATH_TO_BELVO
set -eu
belvo=$1
here=$(cd "$(dirname "$0")" && pwd)
# Under the sanitizers, Belvo's standard error must hold nothing of theirs either.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs Belvo where it cannot reach a display; it must fail with exactly one line.
expect_display_refused() {
    expected=$1
    shift
    if "$@" "$belvo" >"$tmp/out" 2>"$tmp/err"; then
        fail "Belvo ran without a display ($*)"
    fi
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "expected one line, got: $(cat "$tmp/err")"
    grep -q "$expected" "$tmp/err" || fail "unexpected message: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "unexpected output: $(cat "$tmp/out")"
}

if [ "${2:-}" != "--on-display" ]; then
    grep -q -a "Belvo product version s1.0, file version 1.1.0.0" "$belvo" ||
        fail "no version resource in $belvo"
    expect_display_refused "no X display" env -u DISPLAY -u WAYLAND_DISPLAY
    expect_display_refused "cannot open the X display" env DISPLAY=:64999
    exec "$here/../support/with-xvfb.sh" "$0" "$belvo" --on-display
fi

# From here on, on the test's own Xvfb, whose first client Belvo is, with a session that
# claims to be Wayland and the X11 backend chosen: it says once what that reaches.
BELVO_BACKEND=x11 WAYLAND_DISPLAY=belvo-test-nowhere XDG_SESSION_TYPE=wayland \
    QT_QPA_PLATFORM=wayland "$belvo" 2>"$tmp/err" &
pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class Belvo 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no Belvo window appeared: $(cat "$tmp/err")"

xwininfo -id "$window" >"$tmp/info"
grep -q "Width: 139" "$tmp/info" || fail "window width: $(cat "$tmp/info")"
grep -q "Height: 97" "$tmp/info" || fail "window height: $(cat "$tmp/info")"
xprop -id "$window" >"$tmp/props"
grep -q "_NET_WM_STATE_ABOVE" "$tmp/props" || fail "not always on top"
grep -q "program specified minimum size: 139 by 97" "$tmp/props" || fail "minimum size"
grep -q "program specified maximum size: 139 by 97" "$tmp/props" || fail "maximum size"
grep -q "_NET_WM_ICON(CARDINAL)" "$tmp/props" || fail "no window icon"

xprop -id "$window" _NET_WM_NAME | grep -q '"B e k l i y o r . . ."' || fail "caption"

# F9 with nothing recorded: the error box, titled with the application title.
xdotool windowfocus --sync "$window" key F9
box=
for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --name '^Belvo$' 2>/dev/null | head -n 1) || true
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no error box titled Belvo after F9"
xdotool windowfocus --sync "$box" key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Belvo$' >/dev/null 2>&1 || break
    sleep 0.1
done

# The popup menu's exit entry, chosen by its underlined letter.
xdotool mousemove --window "$window" 67 88 click 3
for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --class Belvo 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
xdotool key k

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "Belvo did not end after the exit entry"
fi
wait "$pid" || fail "Belvo ended with status $?"

[ "$(grep -c "Wayland session" "$tmp/err")" -eq 1 ] || fail "Wayland warning: $(cat "$tmp/err")"

# A termination signal ends it as cleanly, with the status that tells which signal it was.
"$belvo" 2>>"$tmp/err" &
pid=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --class Belvo >/dev/null 2>&1 && break
    sleep 0.1
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 143 ] || fail "Belvo ended with status $status after SIGTERM"

grep -v -e "Wayland session" -e "XDG_RUNTIME_DIR" "$tmp/err" >"$tmp/other" || true
[ ! -s "$tmp/other" ] || fail "unexpected messages: $(cat "$tmp/other")"
echo "belvo_program_test: passed"
