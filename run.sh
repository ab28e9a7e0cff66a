#!/usr/bin/env bash
# Builds Octaro and starts it; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${OCTARO_BUILD_PACKAGES[@]}"

# A first build for running only skips the tests; a tree that test.sh already
# configured keeps them.
options=()
[ -f build/CMakeCache.txt ] || options=(-DBUILD_TESTING=OFF)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build build --target octaro octaro-levels
exec build/app/octaro "$@"
