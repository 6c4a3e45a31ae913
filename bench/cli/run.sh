#!/bin/sh
# Runs the belvo-rec benchmark on an Xvfb of its own. Usage: bench/cli/run.sh BUILD_DIR
set -u
build=${1:-build}
root=$(cd "$(dirname "$0")/../.." && pwd)
echo "$root/tests/support/with-xvfb.sh $build/bench/cli/belvo_rec_bench $build/cli/belvo-rec"
exec "$root/tests/support/with-xvfb.sh" "$build/bench/cli/belvo_rec_bench" "$build/cli/belvo-rec"
