#!/usr/bin/env bash
# Builds and runs every test: the core and command-line tests, the window tests on the
# offscreen platform and the check of the shipped data files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2
