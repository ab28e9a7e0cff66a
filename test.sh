#!/usr/bin/env bash
# Builds Octaro and runs every test; installs what is missing first.
#
#   ./test.sh                   this machine (on x86-64: the x87 hardware path)
#   ./test.sh software          the same with the software working format
#   ./test.sh arm64             cross-built for ARM64 Linux, tests under qemu-user
#   ./test.sh windows           octaro-levels for Windows x86-64, tests under wine
#   ./test.sh windows-software  the same with the software working format
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh

target=${1:-native}
packages=("${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_TEST_PACKAGES[@]}")
options=()
case $target in
  native) ;;
  software) options+=(-DOCTARO_SOFTWARE_WORKING=ON) ;;
  arm64)
    packages+=("${OCTARO_ARM64_PACKAGES[@]}")
    options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake)
    ;;
  windows | windows-software)
    packages+=("${OCTARO_WINDOWS_PACKAGES[@]}")
    options+=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake -DOCTARO_GUI=OFF)
    [ "$target" = windows-software ] && options+=(-DOCTARO_SOFTWARE_WORKING=ON)
    ;;
  *)
    echo "usage: $0 [software|arm64|windows|windows-software]" >&2
    exit 2
    ;;
esac
ensure_packages "${packages[@]}"
# Wine makes its prefix on first use, saying so; made here, it stays quiet.
case $target in windows*) scripts/run-under-wine.sh wineboot --init >/dev/null 2>&1 ;; esac

build=${OCTARO_BUILD_DIR:-build}
[ "$target" = native ] || build=${OCTARO_BUILD_DIR:-build-$target}
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DOCTARO_WERROR="$werror" \
  "${options[@]}" ${OCTARO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout "${OCTARO_TEST_TIMEOUT:-300}"
