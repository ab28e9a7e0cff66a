#!/usr/bin/env bash
# Builds the packages into this folder; installs what is missing first. They
# are made in the tree the tests are built in (the same flags; CPack strips
# the programs), so after ./test.sh nothing is built again.
#
#   ./package.sh           octaro_<version>_amd64.deb for this machine
#   ./package.sh arm64     octaro_<version>_arm64.deb, cross-built
#   ./package.sh windows   octaro-<version>-setup.exe and octaro-<version>-windows-x86_64.zip
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/build-environment.sh

target=${1:-native}
packages=("${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_TEST_BUILD_PACKAGES[@]}")
case $target in
  native) packages+=("${OCTARO_PACKAGE_PACKAGES[@]}") ;;
  arm64) packages+=("${OCTARO_PACKAGE_PACKAGES[@]}" "${OCTARO_ARM64_PACKAGES[@]}") ;;
  windows) packages+=("${OCTARO_WINDOWS_PACKAGES[@]}" "${OCTARO_QT_WINDOWS_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 [arm64|windows]" >&2
    exit 2
    ;;
esac
ensure_packages "${packages[@]}"

case $target in
  native | arm64)
    preset=deb
    [ "$target" = native ] || preset=deb-$target
    cmake --preset "$target" >/dev/null
    cmake --build --preset "$target"
    mapfile -t made < <(cpack --preset "$preset" | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
    ;;
  windows)
    OCTARO_QT_WINDOWS=$(scripts/build-qt-windows.sh)
    export OCTARO_QT_WINDOWS
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target octaro_windows_packages
    made=(build-windows/packages/*)
    ;;
esac
if [ ${#made[@]} -eq 0 ] || [ ! -f "${made[0]}" ]; then
  echo "no package was made" >&2
  exit 1
fi
cp "${made[@]}" .
basename -a "${made[@]}"
