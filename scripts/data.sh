#!/bin/sh
# Regenerates every data file in data/ with the generators in tools/
# (the "data" target), configuring the build folder first when needed.
#   UZ_BUILD_DIR  build folder (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" "$build" data -DUZ_BUILD_TESTS=OFF -DUZ_BUILD_BENCH=OFF
