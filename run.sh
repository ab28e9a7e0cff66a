#!/usr/bin/env bash
# Builds Octaro and starts it; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages "${OCTARO_BUILD_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build
if [ -x build/app/octaro ]; then
  exec build/app/octaro "$@"
fi
echo "The Octaro window is not built yet; here is the command-line front end instead:"
exec build/cli/octaro-levels --help
