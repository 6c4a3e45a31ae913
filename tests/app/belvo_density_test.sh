#!/bin/sh
# The Belvo program on denser screens: its window is the 96-dpi one stretched whole, by the
# density the desktop announces (Xft.dpi) times the user's own QT_SCALE_FACTOR, folded and
# after a real Ctrl+left click has unfolded it.
# Usage: belvo_density_test.sh PATH_TO_BELVO
set -eu
belvo=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ "${2:-}" != "--on-display" ]; then
    exec "$here/../support/with-xvfb.sh" "$0" "$belvo" --on-display
fi
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Succeeds when the window's size is within the ranges, given as LOW-HIGH or one number.
size_within() {
    width=$(sed -n 's/^ *Width: //p' "$tmp/info")
    height=$(sed -n 's/^ *Height: //p' "$tmp/info")
    awk -v w="$width" -v h="$height" -v ws="$1" -v hs="$2" 'BEGIN {
        n = split(ws, a, "-"); if (n == 1) a[2] = a[1]
        n = split(hs, b, "-"); if (n == 1) b[2] = b[1]
        exit !(w >= a[1] && w <= a[2] && h >= b[1] && h <= b[2])
    }'
}

# Xft.dpi, the user's QT_SCALE_FACTOR (- for none), the client area folded and unfolded.
while read -r dpi factor width folded unfolded; do
    case_name="Xft.dpi $dpi, QT_SCALE_FACTOR $factor"
    echo "Xft.dpi: $dpi" | xrdb -merge
    if [ "$factor" = - ]; then
        env -u QT_SCALE_FACTOR "$belvo" 2>"$tmp/err" &
        scale=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
    else
        env QT_SCALE_FACTOR="$factor" "$belvo" 2>"$tmp/err" &
        scale=$(awk -v d="$dpi" -v f="$factor" 'BEGIN { print d / 96 * f }')
    fi
    pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --class Belvo | head -n 1) || true
    [ -n "$window" ] || fail "$case_name: no Belvo window appeared: $(cat "$tmp/err")"
    xwininfo -id "$window" >"$tmp/info"
    size_within "$width" "$folded" || fail "$case_name: folded window: $(cat "$tmp/info")"

    # A spot of bare background between the repeat label and the repeat box, in the
    # screen's pixels.
    x=$(awk -v s="$scale" 'BEGIN { printf "%d", 67 * s }')
    y=$(awk -v s="$scale" 'BEGIN { printf "%d", 88 * s }')
    xdotool mousemove --window "$window" "$x" "$y" keydown ctrl click 1 keyup ctrl
    for _ in $(seq 50); do
        xwininfo -id "$window" >"$tmp/info"
        size_within "$width" "$unfolded" && break
        sleep 0.1
    done
    size_within "$width" "$unfolded" || fail "$case_name: unfolded window: $(cat "$tmp/info")"

    kill -TERM "$pid"
    wait "$pid" || [ $? -eq 143 ] || fail "$case_name: Belvo ended badly: $(cat "$tmp/err")"
    pid=
done <<CASES
96 - 139 97 202
144 - 208-209 145-146 303
192 - 278 194 404
96 2 278 194 404
144 2 417 291 606
CASES
echo "belvo_density_test: passed"
