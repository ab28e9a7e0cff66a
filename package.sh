#!/usr/bin/env bash
# Builds the Debian package octaro_<version>_amd64.deb into this folder;
# installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_PACKAGE_PACKAGES[@]}"

# The optimisation the tests run with; CPack strips the programs.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-package --target octaro octaro-levels octaro_docs
(cd build-package && cpack -G DEB >/dev/null)
cp build-package/octaro_*.deb .
ls octaro_*.deb
