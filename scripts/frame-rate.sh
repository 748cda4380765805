#!/bin/sh
# The real program's frame rate, headless: builds uzovar in Release (in the
# benchmark's build folder), starts it under the private Xvfb of
# with-display.sh for each scene unpaced ("+vsync 0 +maxFPS 0": the default
# pace would cap it) with "+displayFPS 1 +log", waits until its
# log holds enough one-second samples, stops it with SIGTERM and
# prints the median frames per second and milliseconds per frame.
#   UZ_BENCH_BUILD_DIR  build folder (default: build-bench)
#   UZ_FPS_SAMPLES      one-second samples per scene (default: 5)
#   UZ_FPS_PROGRAM      a program to run instead of building uzovar (to
#                       compare another build the same way)
#   UZ_FPS_PROFILE      a folder: also records where the time goes, with perf
#                       attached to the running program (all its threads)
#                       from its first sample on, as FOLDER/perf-SCENE.data,
#                       and prints the CPU time per library and the busiest
#                       functions (perf report -i FILE for more)
# Scenes: defaults; M (SurfObjCount 50, SurfStepSize 0.05); L (SurfObjCount
# 100, SurfStepSize 0.045). Extra arguments are '+' lines for every scene.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec "$root/scripts/with-display.sh" "$0" "$@"
fi
build=${UZ_BENCH_BUILD_DIR:-$root/build-bench}
samples=${UZ_FPS_SAMPLES:-5}
# A scene that shows no sample within this many seconds counts as hung.
timeout_seconds=120
program=${UZ_FPS_PROGRAM:-}
profile=${UZ_FPS_PROFILE:-}
# perf's sampling rate per thread while profiling, in samples per second.
profile_frequency=1999
if [ -n "$profile" ]; then
  mkdir -p "$profile"
  profile=$(cd "$profile" && pwd)
fi
if [ -z "$program" ]; then
  "$root/scripts/build.sh" "$build" uzovar -DCMAKE_BUILD_TYPE=Release >/dev/null
  program="$build/app/uzovar"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_scene NAME +LINE...: one scene; prints NAME, the median FPS and ms.
run_scene() {
  name=$1
  shift
  log="$work/fps-$name.txt"
  (cd "$work" && exec "$program" +vsync 0 +maxFPS 0 "$@" +displayFPS 1 +log "fps-$name.txt") \
    >"$work/$name.out" 2>&1 &
  pid=$!
  perf_pid=
  waited=0
  # The first sample covers the start-up, so one more than asked is taken.
  while :; do
    taken=$(grep -c '^FPS:' "$log" 2>/dev/null) || taken=0
    [ "$taken" -le "$samples" ] || break
    if [ -n "$profile" ] && [ -z "$perf_pid" ] && [ "$taken" -ge 1 ]; then
      perf record -q -F $profile_frequency -p $pid -o "$profile/perf-$name.data" \
        >"$work/perf-$name.out" 2>&1 &
      perf_pid=$!
    fi
    if ! kill -0 $pid 2>/dev/null; then
      echo "error: uzovar ended early in scene $name:" >&2
      cat "$work/$name.out" >&2
      exit 1
    fi
    if [ $waited -ge $((timeout_seconds * 5)) ]; then
      kill -TERM $pid 2>/dev/null || true
      echo "error: no frame-rate samples from scene $name within $timeout_seconds s" >&2
      exit 1
    fi
    sleep 0.2
    waited=$((waited + 1))
  done
  if [ -n "$perf_pid" ]; then
    kill -INT $perf_pid 2>/dev/null || true
    wait $perf_pid || true
  fi
  kill -TERM $pid 2>/dev/null || true
  wait $pid || true
  [ -z "$perf_pid" ] || report_profile "$name"
  grep '^FPS:' "$log" | tail -n +2 | head -n "$samples" | awk '{print $2}' | sort -g |
    awk -v name="$name" '{v[NR] = $1} END {
      m = v[int((NR + 1) / 2)];
      printf "%-9s %8.1f FPS %8.2f ms per frame (median of %d one-second samples)\n",
             name, m, 1000 / m, NR }'
}

# report_profile NAME: where scene NAME's main thread (the one that runs our
# code and waits for the GL driver's threads) spends its CPU time, by
# library and by our function, in per cent of its samples; then the CPU time
# of every thread, the surface workers (uz-surface-N) and the driver's
# rasteriser threads included.
report_profile() {
  data="$profile/perf-$1.data"
  echo "== $1: main thread by library ($data)"
  perf report -i "$data" --stdio --comm uzovar --percentage relative --sort comm,dso 2>/dev/null |
    grep -E '^ +[0-9]' | head -n 10
  echo "== $1: main thread, our busiest functions"
  perf report -i "$data" --stdio --comm uzovar --percentage relative --sort dso,sym 2>/dev/null |
    grep -E '^ +[0-9].* uzovar ' | head -n 12
  echo "== $1: samples per thread"
  perf report -i "$data" --stdio --sort comm -n 2>/dev/null | grep -E '^ +[0-9]' | head -n 20
}

run_scene defaults "$@"
run_scene M +SurfObjCount 50 +SurfStepSize 0.05 "$@"
run_scene L +SurfObjCount 100 +SurfStepSize 0.045 "$@"
