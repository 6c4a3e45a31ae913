#!/bin/sh
# Pictures of Belvo.exe's window under Wine, folded and unfolded, on an X server of its own:
#   tests/support/with-xvfb.sh tests/win32_window/take-screenshots.sh \
#       tests/support/with-wine.sh build-windows/wine-prefix-window \
#       build-windows/win32_window/Belvo.exe docs/screenshots/
# The unfolding is a real Ctrl+left click on the window's background.
set -eu
with_wine=$1 prefix=$2 belvo=$3 out=$4
mkdir -p "$out"
"$with_wine" "$prefix" "$belvo" &
pid=$!
# Wine's desktop process keeps the display of the program that started it: the prefix's server
# ends with the pictures.
trap 'kill "$pid" 2>/dev/null || true; "$with_wine" "$prefix" --stop' EXIT

client_height() {
    xwininfo -id "$window" | awk '/Height:/ { print $2 }'
}
window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^B e k l i y o r' 2>/dev/null | head -n 1) &&
        [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "Belvo.exe's window did not appear" >&2; exit 1; }
# Drawn once the window has been shown; the pointer away from the buttons.
xdotool mousemove --window "$window" 67 88
sleep 1
import -window "$window" "$out/belvo-windows-folded.png"
xdotool keydown ctrl click 1 keyup ctrl
for _ in $(seq 300); do
    [ "$(client_height)" = 202 ] && break
    sleep 0.2
done
sleep 1
import -window "$window" "$out/belvo-windows-unfolded.png"
