#!/bin/sh
# The thread checks: the libraries that start threads (the surface's workers,
# the pool) built with ThreadSanitizer in build-tsan, their tests run in
# parallel shards, then a short soak of world frames at random settings,
# which runs the workers while the settings change between frames. Fails on
# the first race or lock-order report.
#   UZ_TSAN_SOAK_FRAMES  frames of the soak (default 300)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
frames=${UZ_TSAN_SOAK_FRAMES:-300}
"$root/scripts/install-deps.sh" run test
# The world tests draw into a GL context: one private display serves every
# shard (scripts/with-display.sh starts Xvfb when DISPLAY is unset).
if [ -z "${DISPLAY:-}" ] && [ -z "${UZ_TSAN_DISPLAY_STARTED:-}" ]; then
  UZ_TSAN_DISPLAY_STARTED=1 exec "$root/scripts/with-display.sh" "$0" "$@"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DUZ_SANITIZE=thread -DUZ_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" \
  --target support_tests surface_core_tests world_tests uz_soak
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"

# Each test program in as many shards as there are processors, so the slow
# instrumented crawl tests share the machine; each shard's output is kept and
# shown when it fails.
shards=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT INT TERM
failed=0
for program in tests/support/support_tests tests/surface/surface_core_tests tests/surface/world_tests; do
  name=$(basename "$program")
  pids=""
  i=0
  while [ $i -lt "$shards" ]; do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
      "$build/$program" >"$logs/$name.$i" 2>&1 &
    pids="$pids $!:$i"
    i=$((i + 1))
  done
  for entry in $pids; do
    if ! wait "${entry%%:*}"; then
      echo "-- $name, shard ${entry#*:}, failed:"
      cat "$logs/$name.${entry#*:}"
      failed=1
    fi
  done
  echo "-- $name: $(cat "$logs/$name".* | grep -c '^\[       OK \]') cases passed under ThreadSanitizer"
done
[ $failed -eq 0 ] || exit 1

echo "-- soak: $frames frames of random settings under ThreadSanitizer"
"$build/tools/uz_soak" --frames "$frames" --sample-every 100 | tail -n 1
