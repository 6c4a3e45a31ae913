#!/bin/sh
# Makes the Debian package from the build folder, as `make package` does, into OUT_DIR.
# Usage: build-package.sh BUILD_DIR OUT_DIR
set -eu
rm -rf "$2"
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1 || { cat "$2.log" >&2; exit 1; }
ls "$2"/belvo_*.deb
