#!/bin/sh
# Runs the belvo-rec benchmarks: play and record on an Xvfb of their own, then check and
# dump of huge recordings. Usage: bench/cli/run.sh BUILD_DIR
set -u
build=${1:-build}
root=$(cd "$(dirname "$0")/../.." && pwd)
echo "$root/tests/support/with-xvfb.sh $build/bench/cli/belvo_rec_bench $build/cli/belvo-rec"
"$root/tests/support/with-xvfb.sh" "$build/bench/cli/belvo_rec_bench" "$build/cli/belvo-rec"
echo "$build/bench/cli/huge_file_bench $build/cli/belvo-rec"
exec "$build/bench/cli/huge_file_bench" "$build/cli/belvo-rec"
