#!/bin/sh
# Runs the Windows backend benchmark under Wine, in the Windows build's own prefix.
# Usage: bench/windows/run.sh BUILD_DIR (the Linux build; the Windows one is build-windows
# beside it, or WINDOWS_BUILD).
set -eu
build=${1:-build}
windows_build=${WINDOWS_BUILD:-$(dirname "$build")/build-windows}
here=$(cd "$(dirname "$0")" && pwd)
program="$windows_build/bench/windows/windows_journal_bench.exe"
if [ ! -f "$program" ]; then
    echo "no $program: make windows, then cmake --build $windows_build --target benchmarks" >&2
    exit 1
fi
wine="$here/../../tests/support/with-wine.sh"
prefix=$(cd "$windows_build" && pwd)/wine-prefix
status=0
"$wine" "$prefix" "$program" || status=$?
"$wine" "$prefix" --stop
exit $status
