#!/bin/sh
# Installs the Debian 12 packages that building, testing and running Belvo need.
# Does nothing when all are present; installs only what is missing, and only as root.
# Usage: install-deps.sh [EXTRA_PACKAGE...] (e.g. clang, for `make clang`).
set -eu

packages="
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libqscintilla2-qt6-dev
  libx11-dev libxtst-dev libxi-dev
  libsystemd-dev libxkbcommon-dev dbus-daemon python3-dbus python3-gi
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11-xserver-utils xdotool xclip imagemagick evilwm
  librsvg2-bin appstream desktop-file-utils man-db dpkg-dev fakeroot lintian file
  fonts-dejavu-core fonts-liberation
  g++-mingw-w64-x86-64-posix wine wine64 nsis
  pipewire xwayland xdg-desktop-portal qt6-wayland
  kwin-wayland xdg-desktop-portal-kde qtwayland5
  mutter xdg-desktop-portal-gnome at-spi2-core gir1.2-atspi-2.0
  $*
"

missing=""
for p in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Belvo needs these packages; run as root:" >&2
  echo "  apt-get install -y$missing" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists; update only when an install needs it.
if ! apt-get install -y --no-install-recommends $missing; then
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
