#!/bin/sh
# Builds the Debian package: installs what building and packaging need,
# builds the program in Release in its own build folder and runs CPack,
# which leaves uzovar_<version>_<arch>.deb there. Install it with
#   sudo apt install ./build-package/uzovar_*.deb
#   UZ_PACKAGE_BUILD_DIR  build folder (default: build-package)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UZ_PACKAGE_BUILD_DIR:-$root/build-package}
"$root/scripts/install-deps.sh" run package
"$root/scripts/build.sh" "$build" all -DCMAKE_BUILD_TYPE=Release \
  -DUZ_BUILD_TESTS=OFF -DUZ_BUILD_BENCH=OFF
cd "$build"
cpack -G DEB
ls "$build"/uzovar_*.deb
