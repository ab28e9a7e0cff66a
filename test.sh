#!/usr/bin/env bash
# Builds Octaro and runs every test; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${OCTARO_BUILD_PACKAGES[@]}" "${OCTARO_TEST_PACKAGES[@]}"

build=${OCTARO_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DOCTARO_WERROR="$werror" ${OCTARO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
