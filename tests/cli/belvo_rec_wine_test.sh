#!/bin/sh
# belvo-rec.exe under Wine, on the X server with-xvfb.sh started for it, as a user runs it in a
# console: record ended with Ctrl+Break, play with its timing receipt, --verify finding what
# the desktop did not receive as played, and --stop-on-input stopping for the user's key
# (xdotool's keys and moves reach Wine's low-level hooks as the user's input).
# Usage: belvo_rec_wine_test.sh WITH_WINE PREFIX belvo-rec.exe
set -eu
with_wine=$1 prefix=$2 belvo_rec=$3

tmp=$(mktemp -d)
pid=
notepad=
cleanup() {
    status=$?
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$notepad" ] || kill "$notepad" 2>/dev/null || true
    "$with_wine" "$prefix" --stop
    rm -rf "$tmp"
    exit $status
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for file in "$tmp"/*.out "$tmp"/*.err; do
        [ -s "$file" ] && { echo "--- $file" >&2; cat "$file" >&2; }
    done
    exit 1
}
. "$(dirname "$0")/../support/wine_test_steps.sh"
rec() {
    "$with_wine" "$prefix" "$belvo_rec" "$@"
}
# Runs belvo-rec.exe with its output in NAME.out and NAME.err; the status in $status.
run() {
    name=$1
    shift
    status=0
    rec "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" </dev/null || status=$?
}
compile() {
    printf '%b' "$2" >"$tmp/$1.txt"
    run compile compile "$(windows_name "$1.txt")" "$(windows_name "$1")"
    [ "$status" = 0 ] || fail "compile $1: status $status"
}

# Wine sees the X server's input only in its own windows: the user types into Notepad.
"$with_wine" "$prefix" notepad >/dev/null 2>&1 </dev/null &
notepad=$!
notepad_window() {
    xdotool search --onlyvisible --name 'Notepad' 2>/dev/null | head -n 1
}
wait_until "Notepad's window appears" sh -c "[ -n \"\$(xdotool search --onlyvisible --name Notepad)\" ]"
xdotool windowactivate --sync "$(notepad_window)" 2>/dev/null || xdotool windowfocus "$(notepad_window)"

echo "record: the user's keys until Ctrl+Break"
rec record "$(windows_name typed.rec)" >"$tmp/record.out" 2>"$tmp/record.err" </dev/null &
pid=$!
wait_until "record says it records" file_has "$tmp/record.err" "recording; Ctrl+Break ends it"
xdotool mousemove 200 150 key --delay 50 b c ctrl+Pause
wait_until "record ends on Ctrl+Break" sh -c "! kill -0 $pid"
wait "$pid" || fail "record: status $?"
pid=
file_has "$tmp/record.out" " events" || fail "record says nothing of what it holds"
run dump dump "$(windows_name typed.rec)"
grep -q 'key B down' "$tmp/dump.out" && grep -q 'key C up' "$tmp/dump.out" &&
    grep -q 'key Break down' "$tmp/dump.out" || fail "the typed keys are not in the recording"

echo "play: the receipt, measured at the hooks' event times; --verify finds nothing"
compile good.rec '0 WM_MOUSEMOVE 50 60 0\n10 WM_MOUSEMOVE 70 80 0\n20 WM_KEYDOWN 0x1E41 0x1E 0\n30 WM_KEYUP 0x1E41 0x1E 0\n40 WM_RBUTTONDOWN 300 200 0\n50 WM_RBUTTONUP 300 200 0\n'
run good play "$(windows_name good.rec)" --verify --late 60000 --receipt --repeat 2
[ "$status" = 0 ] || fail "play --verify of a clean recording: status $status"
grep -q '^playback 2 of 2: 6 events in .*measured at the desktop.s event times$' "$tmp/good.out" ||
    fail "no receipt for the second playback"
grep -q '^total: 12 events' "$tmp/good.out" || fail "no total receipt"
grep -q '^verify: every event arrived as played, in time$' "$tmp/good.out" ||
    fail "verify found differences in a clean recording"

echo "play --verify: a move beyond the screen lands on its edge"
compile faulty.rec '0 WM_MOUSEMOVE 50 60 0\n0 WM_MOUSEMOVE 5000 300 0\n'
run faulty play "$(windows_name faulty.rec)" --verify --late 60000 --json
[ "$status" = 5 ] || fail "play --verify of a faulty recording: status $status, not 5"
# Where Wine says it went varies (its hook reports 5003,300); that it is not 5000,300 does not.
grep -q '"verify":"arrived changed","playback":1,"record":2,"event":"move to 5000,300","arrived_as":"position [0-9]*,300"' "$tmp/faulty.out" ||
    fail "verify did not report the move that landed elsewhere"

echo "play --stop-on-input: the user's key stops it"
compile held.rec '0 WM_MOUSEMOVE 500 500 0\n0 WM_KEYDOWN 0x2A10 0x2A 0\n60000 WM_KEYUP 0x2A10 0x2A 0\n'
rec play "$(windows_name held.rec)" --stop-on-input >"$tmp/held.out" 2>"$tmp/held.err" </dev/null &
pid=$!
# Nothing outside Wine shows when the playback has begun: the user presses B until it stops
# (presses before it began reach no hook).
wait_until "play stops when the user presses B" sh -c "xdotool key b; sleep 0.3; ! kill -0 $pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 4 ] || fail "play --stop-on-input: status $status, not 4"
grep -q 'stopped during playback 1 of 1: the user pressed key B' "$tmp/held.err" ||
    fail "play does not say what the user did"
echo "all passed"
