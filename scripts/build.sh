#!/bin/sh
# Configures the build folder on first use and builds incrementally; shared
# by the commands. The caller installs the packages its job needs first.
#   build.sh <build folder> <target or "all"> [arguments for the first configure]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
target=$2
shift 2
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
cmake --build "$build" --parallel "$(nproc)" --target "$target"
