#!/bin/sh
# Runs every benchmark program that the build made. Usage: bench/run-all.sh BUILD_DIR
set -u
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for script in "$here"/*/run.sh; do
    [ -x "$script" ] || continue
    echo "== $(basename "$(dirname "$script")")"
    "$script" "$build" || status=1
done
[ $status -eq 0 ] || echo "some benchmarks could not run (see above)"
exit 0
