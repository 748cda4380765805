#!/bin/sh
# The test command: installs what building and testing need, configures,
# builds incrementally and runs every test under CTest. With DISPLAY set the
# GL and end-to-end tests use that display; without it (DISPLAY unset or
# empty) they run on a private Xvfb server. Environment:
#   UZ_BUILD_DIR   build folder (default: build)
#   UZ_CMAKE_ARGS  extra arguments for the first configure (e.g. sanitizers)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" run test bench
# A folder the run command configured has no tests yet.
if grep -qx 'UZ_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$root" -B "$build" -DUZ_BUILD_TESTS=ON
fi
# shellcheck disable=SC2086
"$root/scripts/build.sh" "$build" all ${UZ_CMAKE_ARGS:-}
# In a sanitizer build, the GL driver's and X's own leaks are not ours. The
# leak checker does not follow the thread-local blocks of libraries loaded
# with dlopen (the GL driver's): in a process that has started threads of
# its own (the surface workers) after the driver was loaded, it misreads
# one of them at exit and its tracer crashes. Those blocks are the driver's,
# whose leaks are suppressed anyway.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/.ci/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0}"
"$root/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
