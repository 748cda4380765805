#!/bin/sh
# Installs the Debian packages of the named groups of scripts/packages.txt
# that are missing. Uses apt-get directly as root and sudo otherwise; says
# what to do when neither works.
#   install-deps.sh <group>...   e.g. install-deps.sh run test
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
  echo "usage: $0 <group>... (groups: $(sed -n 's/^\[\(.*\)\]$/\1/p' "$here/packages.txt" | tr '\n' ' '))" >&2
  exit 2
fi
for group in "$@"; do
  if ! grep -qx "\[$group\]" "$here/packages.txt"; then
    echo "error: no package group [$group] in $here/packages.txt" >&2
    exit 2
  fi
done
# The packages listed under the groups asked for.
wanted=$(awk -v groups=" $* " '
  /^\[.*\]$/ { group = substr($0, 2, length($0) - 2); next }
  /^#/ || NF == 0 { next }
  index(groups, " " group " ") > 0 { print $1 }' "$here/packages.txt" | sort -u)
missing=""
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $pkg" ;;
  esac
done
[ -z "$missing" ] && exit 0

echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run="sudo -n"
else
  echo "error: these Debian packages are missing:$missing" >&2
  echo "error: run as root or with passwordless sudo, or install them with:" >&2
  echo "  sudo apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -qq
# shellcheck disable=SC2086
$run apt-get install -y -qq --no-install-recommends $missing
