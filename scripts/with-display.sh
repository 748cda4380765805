#!/bin/sh
# Runs a command with an X display: the current one if DISPLAY is set,
# otherwise a private Xvfb server that is stopped when the command ends.
# Xvfb picks a free display number itself (-displayfd), so several runs can
# start side by side without taking the same one. -noreset keeps the server
# (and a keyboard layout a test loaded) as it is when its last client leaves.
set -eu
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$numberfile"' EXIT INT TERM
# Xvfb writes the number once it accepts connections.
i=0
while [ ! -s "$numberfile" ] && [ $i -lt 400 ]; do
  if ! kill -0 $xvfb_pid 2>/dev/null; then
    echo "error: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
  i=$((i + 1))
done
if [ ! -s "$numberfile" ]; then
  echo "error: Xvfb did not report a display within 20 s" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$numberfile")"
export DISPLAY
"$@"
