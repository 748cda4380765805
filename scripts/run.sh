#!/bin/sh
# The run command: installs what building and running needs (no test tools),
# builds the program and starts it in the folder the command is started in,
# so that what it writes (its log, screenshots, recordings, exports) lands
# there. It reads its data files from the source tree's data/ (the program
# looks there when the working folder holds none). Arguments go to the
# program (e.g. --help, +SurfObjCount 50).
#   UZ_BUILD_DIR  build folder (default: build; configured without the
#                 tests and benchmarks when this command creates it)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" "$build" uzovar -DUZ_BUILD_TESTS=OFF -DUZ_BUILD_BENCH=OFF
exec "$build/app/uzovar" "$@"
