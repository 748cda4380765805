#!/bin/sh
# The run command: installs what building and running needs (no test tools),
# builds the program and starts it in data/, the folder holding the images it
# reads. Arguments go to the program (e.g. --help, +SurfObjCount 50).
#   UZ_BUILD_DIR  build folder (default: build; configured without the
#                 tests and benchmarks when this command creates it)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" "$build" uzovar -DUZ_BUILD_TESTS=OFF -DUZ_BUILD_BENCH=OFF
cd "$root/data"
exec "$build/app/uzovar" "$@"
