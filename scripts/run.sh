#!/bin/sh
# The run command: installs what is missing, builds, and starts the program in
# data/, the folder holding the images it reads.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$build" uzovar
cd "$root/data"
exec "$build/app/uzovar" "$@"
