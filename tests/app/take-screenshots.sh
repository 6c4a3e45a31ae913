#!/bin/sh
# Pictures of the window, folded and unfolded, and of its popup menu, on an X server of its
# own:
#   tests/support/with-xvfb.sh tests/app/take-screenshots.sh build/app/Belvo OUTPUT_DIR
# and on a denser screen (the window is stretched whole, 1.5 times here):
#   tests/support/with-xvfb.sh tests/support/with-xft-dpi.sh 144 tests/app/take-screenshots.sh ...
# The unfolding is a real Ctrl+left click on the window's background.
set -eu
belvo=$1
out=$2
mkdir -p "$out"
"$belvo" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class Belvo 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
sleep 0.5
import -window "$window" "$out/belvo-folded.png"
# The window's stretch: its width in the screen's pixels over its 139 at 96 dpi.
stretched() {
    xwininfo -id "$window" | awk -v n="$1" '/Width:/ { printf "%d", n * $2 / 139 }'
}
# A spot of bare background between the repeat label and the repeat box.
x=$(stretched 67)
y=$(stretched 88)
xdotool mousemove --window "$window" "$x" "$y" keydown ctrl click 1 keyup ctrl
sleep 0.5
import -window "$window" "$out/belvo-unfolded.png"
xdotool mousemove --window "$window" "$x" "$y" click 3
sleep 0.5
import -window root -crop "$(stretched 400)x$(stretched 300)+$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1+\2/p')" +repage "$out/belvo-menu.png"
