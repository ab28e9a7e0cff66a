#!/usr/bin/env bash
# Builds Octaro and runs every test; installs what is missing first.
#
#   ./test.sh                   this machine (on x86-64: the x87 hardware path)
#   ./test.sh software          the engine and the command with the software working format
#   ./test.sh asan              every test under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh clang             the engine and the command built with clang (on x86-64: the x87 hardware path)
#   ./test.sh arm64             cross-built for ARM64 Linux, tests under qemu-user
#   ./test.sh windows           the whole program for Windows x86-64, tests under wine;
#                               the installer and the zip
#   ./test.sh windows-software  the engine and the command for Windows, software working format
#
# Each is the CMake workflow preset of the same name (CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/build-environment.sh

preset=${1:-native}
packages=("${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_TEST_PACKAGES[@]}")
case $preset in
  native | software | asan) ;;
  clang) packages+=("${OCTARO_CLANG_PACKAGES[@]}") ;;
  arm64) packages+=("${OCTARO_ARM64_PACKAGES[@]}") ;;
  windows) packages+=("${OCTARO_WINDOWS_PACKAGES[@]}" "${OCTARO_QT_WINDOWS_PACKAGES[@]}") ;;
  windows-software) packages+=("${OCTARO_WINDOWS_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 [software|asan|clang|arm64|windows|windows-software]" >&2
    exit 2
    ;;
esac
ensure_packages "${packages[@]}"

run=()
case $preset in
  windows*)
    # The machine's wine prefix, which the tests copy: made, or brought up to
    # date with this wine (which says so on first use), here and quietly.
    scripts/run-under-wine.sh wineboot --init >/dev/null 2>&1
    ;;&
  windows)
    OCTARO_QT_WINDOWS=$(scripts/build-qt-windows.sh)
    export OCTARO_QT_WINDOWS
    # The windows and the installer's program need a display: one for the run.
    run=(xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp")
    # Its tests wait on wine far more than they compute (four at once on two
    # cores left them 62 % idle), and each window test has a wine desktop of
    # its own: twice as many at once as there are cores.
    CTEST_PARALLEL_LEVEL=$((2 * $(nproc)))
    ;;
esac
"${run[@]}" cmake --workflow --preset "$preset"
