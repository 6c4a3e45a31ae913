#!/bin/sh
# Runs the Windows benchmarks under Wine: the backend's in the Windows build's own prefix, the
# number list's editor, which needs windows, on an Xvfb and a prefix of its own.
# Usage: bench/windows/run.sh BUILD_DIR (the Linux build; the Windows one is build-windows
# beside it, or WINDOWS_BUILD).
set -eu
build=${1:-build}
windows_build=${WINDOWS_BUILD:-$(dirname "$build")/build-windows}
here=$(cd "$(dirname "$0")" && pwd)
program="$windows_build/bench/windows/windows_journal_bench.exe"
edit_program="$windows_build/bench/windows/number_list_edit_bench.exe"
for built in "$program" "$edit_program"; do
    if [ ! -f "$built" ]; then
        echo "no $built: make windows, then cmake --build $windows_build --target benchmarks" >&2
        exit 1
    fi
done
support="$here/../../tests/support"
windows_build=$(cd "$windows_build" && pwd)
status=0
"$support/with-wine.sh" "$windows_build/wine-prefix" "$program" || status=$?
"$support/with-wine.sh" "$windows_build/wine-prefix" --stop
"$support/with-wine-on-xvfb.sh" "$windows_build/wine-prefix-x11" "$edit_program" || status=$?
exit $status
