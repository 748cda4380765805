#!/bin/sh
# The run command started in a scratch folder writes there: its log lands
# in the scratch folder, none in the source tree's data/, and the data is
# found in the source tree.
#   run_command_test.sh <source folder> <build folder>
set -eu
source=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A log name no other run uses, so that data/ cannot hold it already.
log="run-command-test-$$.txt"
cd "$scratch"
# The build is up to date, so the command only starts the program; it logs
# one setting's value and quits once its start-up lines have run.
UZ_BUILD_DIR=$build timeout 120 sh "$source/scripts/run.sh" +log "$log" +displayFPS +quit \
  >"$scratch/out.txt" 2>&1 || {
  echo "the run command failed:" >&2
  cat "$scratch/out.txt" >&2
  exit 1
}
if [ -e "$source/data/$log" ]; then
  rm -f "$source/data/$log"
  echo "the log was written into the source tree's data/" >&2
  exit 1
fi
if ! grep -q "^displayFPS := 0" "$scratch/$log" 2>/dev/null; then
  echo "no log in the folder the run command was started in; it holds:" >&2
  ls -la "$scratch" >&2
  cat "$scratch/out.txt" >&2
  exit 1
fi
if ! grep -q "reading data from $source/data" "$scratch/out.txt"; then
  echo "the program did not read the source tree's data:" >&2
  cat "$scratch/out.txt" >&2
  exit 1
fi
