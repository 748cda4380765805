#!/bin/sh
# The test command: installs what is missing, configures, builds incrementally
# and runs every test. Environment:
#   UZ_BUILD_DIR   build folder (default: build)
#   UZ_CMAKE_ARGS  extra arguments for the first configure (e.g. sanitizers)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$root/build}
# shellcheck disable=SC2086
"$root/scripts/build.sh" "$build" all ${UZ_CMAKE_ARGS:-}
# In a sanitizer build, the GL driver's and X's own leaks are not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp:print_suppressions=0}"
"$root/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
