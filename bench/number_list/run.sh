#!/bin/sh
# Runs the number list benchmark on an Xvfb of its own. Usage: bench/number_list/run.sh BUILD_DIR
set -u
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
program="$build/bench/number_list/number_list_bench"
if [ ! -x "$program" ]; then
    echo "number_list_bench is not built (cmake --build $build --target benchmarks)"
    exit 1
fi
"$here/../../tests/support/with-xvfb.sh" "$program" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
