#!/bin/sh
# Belvo.exe under Wine, on the X server with-xvfb.sh started for it, driven as a user drives
# it: xdotool's clicks and keys (Wine's windows are X windows), the clipboard, the real file
# dialogs closed with Enter. Every wait is for something to happen, with a generous limit.
# Usage: belvo_window_test.sh WITH_WINE PREFIX Belvo.exe belvo-rec.exe
set -eu
with_wine=$1 prefix=$2 belvo=$3 belvo_rec=$4

tmp=$(mktemp -d)
pid=
spy=
# The prefix is the test's own, its server ends with the test.
cleanup() {
    status=$?
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$spy" ] || kill "$spy" 2>/dev/null || true
    "$with_wine" "$prefix" --stop
    rm -rf "$tmp"
    exit $status
}
trap cleanup EXIT
# The settings file goes beside the program: a copy of its own in the test's folder.
cp "$belvo" "$tmp/Belvo.exe"

fail() {
    echo "FAIL: $*" >&2
    import -window root "$tmp/../belvo-window-failure.png" 2>/dev/null &&
        echo "(the screen: $tmp/../belvo-window-failure.png)" >&2
    exit 1
}
. "$(dirname "$0")/../support/wine_test_steps.sh"

visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
has_window() {
    [ -n "$(visible_window "$1")" ]
}
has_no_window() {
    [ -z "$(visible_window "$1")" ]
}
client_size_is() {
    [ "$(xwininfo -id "$main" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" = "$1" ]
}
# The window's captions as they change, in UTF-8, one a line.
captions_seen() {
    grep -c "$1" "$tmp/captions" || true
}
captions_reach() {
    [ "$(captions_seen "$1")" -ge "$2" ]
}
# Clicks at a point of the main window's client area (pixels at 96 dpi).
click() {
    xdotool mousemove --window "$main" "$1" "$2" click "${3:-1}"
}
ctrl_click() {
    xdotool mousemove --window "$main" "$1" "$2" keydown ctrl click "${3:-1}" keyup ctrl
}
clipboard() {
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}
clipboard_is() {
    [ "$(clipboard)" = "$1" ]
}
# A popup menu of Belvo's is a window of its own without a name.
popup_open() {
    for window in $(xdotool search --onlyvisible --classname belvo.exe 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$window")" ] && return 0
    done
    return 1
}
popup_closed() {
    ! popup_open
}
# The popup menu's entries by their place: 1 Hakkında, 2 Genişlet / Daralt, 3 Çıkış.
choose_from_menu() {
    click $background 3
    wait_until "the popup menu opens" popup_open
    xdotool key --delay 100 $(seq "$1" | sed 's/.*/Down/') Return
    wait_until "the popup menu closes" popup_closed
}

idle='B e k l i y o r . . .'
recording='K a y d e d i y o r . . .'
playing='Ç a l ı ş ı y o r . . .'

start_belvo() {
    "$with_wine" "$prefix" "$tmp/Belvo.exe" &
    pid=$!
    wait_until "Belvo's window appears" has_window "^$idle\$"
    main=$(visible_window "^$idle\$")
    [ -n "$spy" ] && { kill "$spy" 2>/dev/null || true; }
    xprop -spy -id "$main" _NET_WM_NAME >"$tmp/captions" &
    spy=$!
    wait_until "the caption is watched" captions_reach "$idle" 1
}
exit_belvo() {
    choose_from_menu 3
    wait_until "Belvo ends from its menu" sh -c "! kill -0 $pid"
    pid=
}

# Places in the client area: the buttons, the bare background, the panel's controls.
record_button="23 13"
stop_button="69 13"
save_button="115 13"
play_button="40 37"
load_button="115 37"
background="67 88"
repeat_up="131 79"
repeat_down="131 92"
pattern_box="33 112"
stop_box="13 135"
list="60 170"

echo "Start: folded, 139 × 97"
start_belvo
client_size_is 139x97 || fail "the folded client area is not 139 × 97"

echo "Boxes: kept in range when set and when left, not while typed; Tab's order"
# The focus starts in the speed box, on its whole number.
xdotool key ctrl+c
wait_until "the speed box starts at the recorder's 100: $(clipboard)" clipboard_is 100
xdotool type 500
xdotool key Tab shift+Tab ctrl+c
wait_until "leaving the speed box brings 500 down to 100: $(clipboard)" clipboard_is 100
xdotool type 0
xdotool key Tab shift+Tab ctrl+c
wait_until "leaving the speed box brings 0 up to 1: $(clipboard)" clipboard_is 1
xdotool type 100
# The repeat box's arrows step its value within 1 to 250.
click $repeat_up
click $repeat_up
xdotool key Tab ctrl+c
wait_until "the repeat box's up arrow counts up: $(clipboard)" clipboard_is 3
click $repeat_down
click $repeat_down
click $repeat_down
xdotool key shift+Tab Tab ctrl+c
wait_until "the repeat box's down arrow stops at 1: $(clipboard)" clipboard_is 1

echo "Folding: Ctrl+left click on the background and on a disabled button, and the menu"
# A plain click and Ctrl with the right button do nothing: the Ctrl+left click that follows
# unfolds.
click $background
ctrl_click $background 3
wait_until "the right button opens the popup menu" popup_open
xdotool key Escape
wait_until "Escape closes the popup menu" popup_closed
ctrl_click $background
wait_until "Ctrl+left click on the background unfolds the panel" client_size_is 139x202
ctrl_click $play_button
wait_until "Ctrl+left click on the disabled play button folds the panel" client_size_is 139x97
choose_from_menu 2
wait_until "the menu's Genişlet / Daralt unfolds the panel" client_size_is 139x202

echo "Record and play through the low-level hooks"
click $pattern_box
xdotool key End
click $record_button
wait_until "the record button starts a recording" captions_reach "$recording" 1
xdotool type x
click $stop_button
wait_until "the stop button ends the recording" captions_reach "$idle" 2
# The pattern box kept the keyboard (the buttons take none): F9 plays the x into it again.
xdotool key F9
wait_until "F9 starts the playback" captions_reach "$playing" 1
wait_until "the playback ends" captions_reach "$idle" 3

echo "Number list: fill with Ctrl+Enter, cut lines"
click $stop_box
xdotool key End shift+Home
xdotool type 3
xdotool key ctrl+Return
click $list
xdotool key ctrl+Home ctrl+shift+End ctrl+c
wait_until "the list holds the played x: $(clipboard)" clipboard_is "$(printf '1xx\n2xx\n3xx')"
xdotool key ctrl+Home shift+End ctrl+x
wait_until "cutting the selected first line puts it on the clipboard" clipboard_is 1xx
xdotool key ctrl+Home ctrl+shift+End ctrl+c
wait_until "the cut removed the whole first line: $(clipboard)" clipboard_is "$(printf '2xx\n3xx')"
xdotool key ctrl+Home ctrl+x ctrl+Home shift+End ctrl+c
wait_until "a cut without a selection removes the caret's line: $(clipboard)" clipboard_is 3xx

echo "Save through the file dialog; F9 does nothing while it is open"
click $save_button
wait_until "the save dialog opens" has_window '^Save As$'
xdotool key F9
xdotool type "$(windows_name macro)"
xdotool key Return
wait_until "the recording is saved as typed, without an extension" test -s "$tmp/macro"
wait_until "the settings file remembers the saved file" \
    file_has "$tmp/Belvo.ini" "1=$(windows_name macro)"
[ "$(captions_seen "$playing")" -eq 1 ] || fail "F9 played while the save dialog was open"
"$with_wine" "$prefix" "$belvo_rec" dump "$(windows_name macro)" >"$tmp/macro.txt" ||
    fail "belvo-rec cannot read the saved recording"
grep -q 'WM_KEYDOWN .*# key X down' "$tmp/macro.txt" ||
    fail "the saved recording lacks the recorded x: $(cat "$tmp/macro.txt")"

echo "The About dialog, from the menu's bold first entry; F9 does nothing while it is open"
choose_from_menu 1
wait_until "the About dialog opens" has_window '^Hakkında$'
xdotool key F9 Escape
wait_until "Esc closes the About dialog" has_no_window '^Hakkında$'
[ "$(captions_seen "$playing")" -eq 1 ] || fail "F9 played while the About dialog was open"
exit_belvo

echo "A second run: a missing file cannot be loaded; the saved one loads and plays"
start_belvo
choose_from_menu 2
wait_until "the panel unfolds" client_size_is 139x202
click $pattern_box
xdotool key End
click $load_button
wait_until "the open dialog opens" has_window '^Open$'
xdotool type "$(windows_name missing.rec)"
xdotool key Return
wait_until "a missing file is refused in a message box titled Belvo" has_window '^Belvo$'
xdotool key Return
wait_until "the message box closes" has_no_window '^Belvo$'
# The load button's letter, with Alt.
xdotool key alt+y
wait_until "Alt+Y opens the open dialog again" has_window '^Open$'
xdotool key ctrl+a
xdotool type "$(windows_name macro)"
xdotool key Return
wait_until "the open dialog closes" has_no_window '^Open$'
click $pattern_box
xdotool key End F9
wait_until "the loaded recording plays" captions_reach "$playing" 1
wait_until "the playback ends" captions_reach "$idle" 2
xdotool key ctrl+Return
click $list
xdotool key ctrl+Home ctrl+shift+End ctrl+c
wait_until "the loaded recording typed its x: $(clipboard)" clipboard_is 1x
exit_belvo

echo "The session ends during a recording: it is kept, and loaded at the next start"
kept() {
    find "$prefix/drive_c/users" -name "$1-*.rec" 2>/dev/null | head -n 1
}
start_belvo
click $record_button
wait_until "the record button starts a recording" captions_reach "$recording" 1
xdotool type z
# Logging off: the system asks every window whether the session may end, then ends it.
"$with_wine" "$prefix" wineboot --end-session
wait_until "Belvo ends with the session" sh -c "! kill -0 $pid"
pid=
wait_until "the recording under way is kept" test -n "$(kept interrupted)"
"$with_wine" "$prefix" "$belvo_rec" dump "$(kept interrupted)" >"$tmp/kept.txt" ||
    fail "belvo-rec cannot read the kept recording"
grep -q 'WM_KEYDOWN .*# key Z down' "$tmp/kept.txt" ||
    fail "the kept recording lacks the typed z: $(cat "$tmp/kept.txt")"
start_belvo
wait_until "a notice titled Belvo says the kept recording was loaded" has_window '^Belvo$'
[ -z "$(kept interrupted)" ] && [ -n "$(kept recovered)" ] ||
    fail "the loaded recording was not renamed recovered-….rec"
xdotool key Return
wait_until "the notice closes" has_no_window '^Belvo$'
xdotool key F9
wait_until "the kept recording plays" captions_reach "$playing" 1
wait_until "the playback ends" captions_reach "$idle" 2
exit_belvo
echo "PASS"
