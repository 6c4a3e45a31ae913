#!/bin/sh
# The package as a user gets it: apt-get installs it with its declared dependencies, the
# installed belvo-rec plays a recording and the installed Belvo opens its window and keeps its
# settings in the user's folder, as root and as an unprivileged user, and apt-get purge
# leaves nothing behind.
# It installs into /usr, so it runs as root only (CI's throwaway machine), and never where a
# Belvo was installed by other means, which it would replace or remove.
# Usage: install-package.sh OUT_DIR VERSION   (exit status 77: skipped)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
deb=$(ls "$1"/belvo_*.deb)
version=$2
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing the package into /usr needs root (CI runs this as root)"
if dpkg-query -W -f='${Status}' belvo 2>/dev/null | grep -q installed; then
    skip "a belvo package is installed on this machine; this test would remove it"
fi
for program in /usr/bin/Belvo /usr/bin/belvo-rec; do
    [ ! -e "$program" ] || skip "$program exists, installed by hand; this test would replace it"
done

tmp=$(mktemp -d)
chmod 755 "$tmp"
trap 'apt-get purge -y belvo >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --no-install-recommends "$(realpath "$deb")" >"$tmp/apt.log" 2>&1 ||
    fail "apt-get install: $(cat "$tmp/apt.log")"
dpkg-query -W -f='${Depends}\n' belvo | grep -q qt6-translations-l10n ||
    fail "the package does not depend on qt6-translations-l10n"

/usr/bin/belvo-rec --version | grep -q "version $version" || fail "installed belvo-rec --version"

# A one-record recording, played on an Xvfb of its own: the pointer lands where it says.
printf '0 WM_MOUSEMOVE 123 45 0\n' | /usr/bin/belvo-rec compile - "$tmp/move.rec"
"$here/../support/with-xvfb.sh" sh -c \
    '/usr/bin/belvo-rec play "$1" && xdotool getmouselocation' sh "$tmp/move.rec" >"$tmp/where"
grep -q "x:123 y:45" "$tmp/where" || fail "the installed belvo-rec played elsewhere: $(cat "$tmp/where")"

# The installed Belvo, from its menu entry's command, until its idle caption shows; then Yükle
# (Alt+Y) loads a recording, which remembers it in the settings file: in the user's folder,
# as root too, never beside /usr/bin/Belvo.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/belvo.desktop)
for user in root nobody; do
    home=$tmp/home-$user
    mkdir -p "$home"
    cp "$tmp/move.rec" "$home/"
    chown -R "$user" "$home"
    if ! "$here/../support/with-xvfb.sh" runuser -u "$user" -- env HOME="$home" sh -c '
        $1 2>"$HOME/err" &
        trap "kill $!" EXIT
        until_found() {
            for _ in $(seq 200); do
                "$@" && return 0
                sleep 0.1
            done
            cat "$HOME/err" >&2
            return 1
        }
        idle() { window=$(xdotool search --name "^B e k l i y o r . . .\$" 2>/dev/null); }
        until_found idle || { echo "no idle caption" >&2; exit 1; }
        xdotool windowfocus --sync "$window" key alt+y
        dialog() { [ "$(xdotool search --onlyvisible --class Belvo 2>/dev/null | wc -l)" -ge 2 ]; }
        until_found dialog || { echo "Alt+Y opened no file dialog" >&2; exit 1; }
        xdotool type "$HOME/move.rec"
        xdotool key Return
        until_found grep -qs move.rec "$HOME/.config/belvo/Belvo.ini" ||
            { echo "nothing in $HOME/.config/belvo/Belvo.ini" >&2; exit 1; }' sh "$exec_line"; then
        fail "the installed Belvo, run as $user"
    fi
    [ ! -e /usr/bin/Belvo.ini ] || fail "Belvo run as $user wrote /usr/bin/Belvo.ini"
done

apt-get purge -y belvo >"$tmp/apt.log" 2>&1 || fail "apt-get purge: $(cat "$tmp/apt.log")"
! dpkg-query -W belvo >/dev/null 2>&1 || fail "belvo is still known to dpkg after purge"
for path in /usr/bin/Belvo /usr/bin/belvo-rec /usr/share/doc/belvo /usr/share/applications/belvo.desktop \
    /usr/share/metainfo/org.belvo.belvo.metainfo.xml /usr/share/man/man1/belvo-rec.1.gz \
    /usr/share/icons/hicolor/scalable/apps/belvo.svg; do
    [ ! -e "$path" ] || fail "$path is left after purge"
done
echo "installed, played, started and purged $deb"
