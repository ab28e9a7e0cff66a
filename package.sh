#!/usr/bin/env bash
# Builds the Debian package octaro_<version>_<architecture>.deb into this
# folder; installs what is missing first.
#
#   ./package.sh         for this machine (amd64)
#   ./package.sh arm64   cross-built for ARM64
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh

target=${1:-native}
packages=("${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_PACKAGE_PACKAGES[@]}")
options=()
build=build-package
case $target in
  native) ;;
  arm64)
    packages+=("${OCTARO_ARM64_PACKAGES[@]}")
    options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake)
    build=build-package-arm64
    # dpkg-shlibdeps then reads the programs with the cross objdump.
    export DEB_HOST_ARCH=arm64
    ;;
  *)
    echo "usage: $0 [arm64]" >&2
    exit 2
    ;;
esac
ensure_packages "${packages[@]}"

# The optimisation the tests run with; CPack strips the programs.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "${options[@]}" >/dev/null
cmake --build "$build" --target octaro octaro-levels octaro_docs
(cd "$build" && cpack -G DEB >/dev/null)
cp "$build"/octaro_*.deb .
ls "$build"/octaro_*.deb | xargs -n1 basename
