#!/bin/sh
# Runs every fuzz target of a BELVO_FUZZ build for a while, starting from its seeds in
# fuzz/corpus/<target>/ (what it finds goes to a scratch folder, not into the tree).
# Usage: run-fuzzers.sh BUILD_DIR SECONDS_EACH
set -eu
build=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS_EACH}
seconds=${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS_EACH}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
status=0
for target in text_form recording format ini command_line; do
    seeds="$root/fuzz/corpus/$target"
    mkdir -p "$scratch/$target"
    echo "== ${target}_fuzz, $seconds s"
    # Crashes and leaks end the run with a reproducer in the scratch folder's name.
    if ! (cd "$scratch" && "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" \
        -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 "$scratch/$target" "$seeds" \
        >"$scratch/$target.log" 2>&1); then
        tail -n 40 "$scratch/$target.log"
        status=1
    else
        grep -E '^(stat::number_of_executed_units|Done)' "$scratch/$target.log" || true
    fi
done
exit $status
