#!/bin/sh
set -eu
build=${1:-build}
"$build/bench/engine/recorder_bench" --benchmark_counters_tabular=true 2>&1 | grep -E 'median|Benchmark|---' || true
"$build/bench/engine/record_million"
