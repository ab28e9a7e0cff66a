#!/usr/bin/env bash
# Fails on any deviation from the project's style: the C++ sources as
# clang-format writes them (.clang-format), and shell scripts that shellcheck
# finds nothing in. "clang-format -i FILE" mends the first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages "${OCTARO_FORMAT_PACKAGES[@]}"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck -x
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) C++ files and $(git ls-files '*.sh' .ci/run | wc -l) shell scripts clean"
