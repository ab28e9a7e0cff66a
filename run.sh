#!/usr/bin/env bash
# Builds Octaro and starts it; installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/build-environment.sh
ensure_packages "${OCTARO_BUILD_PACKAGES[@]}"
cmake --preset app >/dev/null
cmake --build --preset app
exec build-app/app/octaro "$@"
