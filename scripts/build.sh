#!/bin/sh
# Installs what is missing, configures the build folder on first use and
# builds incrementally; shared by the test, run and benchmark commands.
#   build.sh <build folder> <target or "all"> [arguments for the first configure]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
target=$2
shift 2
"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
cmake --build "$build" --parallel "$(nproc)" --target "$target"
