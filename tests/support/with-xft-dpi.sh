#!/bin/sh
# Announces a screen density to the programs started on the current display, as a desktop's
# settings do (the Xft.dpi resource, which Qt reads when it starts), then runs a command.
# Usage: with-xft-dpi.sh DPI COMMAND...
set -eu
echo "Xft.dpi: $1" | xrdb -merge
shift
exec "$@"
