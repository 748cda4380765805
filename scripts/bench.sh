#!/bin/sh
# The benchmark command: installs what is missing, builds the benchmarks in
# Release in their own build folder and runs them. Environment:
#   UZ_BENCH_BUILD_DIR  build folder (default: build-bench)
# Further arguments go to the benchmark program (e.g. --benchmark_filter=L).
# 'bench.sh soak [options]' runs the long soak instead (tools/soak.cpp).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_BENCH_BUILD_DIR:-$root/build-bench}
"$root/scripts/install-deps.sh" run bench
if [ "${1:-}" = soak ]; then
  shift
  "$root/scripts/build.sh" "$build" uz_soak -DCMAKE_BUILD_TYPE=Release -DUZ_BUILD_BENCH=ON \
    -DUZ_BUILD_TESTS=OFF
  exec "$build/tools/uz_soak" "$@"
fi
"$root/scripts/build.sh" "$build" surface_bench -DCMAKE_BUILD_TYPE=Release -DUZ_BUILD_BENCH=ON \
  -DUZ_BUILD_TESTS=OFF
exec "$build/bench/surface_bench" "$@"
