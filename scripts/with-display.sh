#!/bin/sh
# Runs a command with an X display: the current one if DISPLAY is set,
# otherwise a private Xvfb server that is stopped when the command ends.
set -eu
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
# Find a free display number.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT INT TERM
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
export DISPLAY=":$n"
"$@"
