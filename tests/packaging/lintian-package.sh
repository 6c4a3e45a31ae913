#!/bin/sh
# Lintian's verdict on the package: no error, no warning.
# Usage: lintian-package.sh OUT_DIR
set -eu
lintian --fail-on error,warning --display-info "$1"/belvo_*.deb
