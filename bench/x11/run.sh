#!/bin/sh
# Runs the X11 backend benchmark on an Xvfb of its own. Usage: bench/x11/run.sh BUILD_DIR
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../tests/support/with-xvfb.sh" "$build/bench/x11/x11_journal_bench"
