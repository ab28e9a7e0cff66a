# shellcheck shell=bash
# Sourced by the scripts that build: where what is slow to make (compiler
# output, Qt for Windows, a bare Debian root) is kept outside the checkout,
# so that every clone on the machine finds it, and the settings every build
# shares.

# $OCTARO_CACHE, else /var/cache/octaro-ci for root, else ~/.cache/octaro-ci.
octaro_cache_dir() {
  local dir=${OCTARO_CACHE:-}
  if [ -z "$dir" ]; then
    if [ "$(id -u)" -eq 0 ]; then dir=/var/cache/octaro-ci; else dir=${XDG_CACHE_HOME:-$HOME/.cache}/octaro-ci; fi
  fi
  mkdir -p "$dir"
  echo "$dir"
}

# The compiler cache, shared by every clone: paths are taken relative to the
# checkout and the build folder is left out of the key.
CCACHE_DIR=${CCACHE_DIR:-$(octaro_cache_dir)/ccache}
CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_DIR CCACHE_BASEDIR CCACHE_NOHASHDIR=true
# Precompiled headers are cached too: their macros and the time of the
# build may differ without changing what a unit compiles to.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# Each unit that takes a precompiled header hashes it (170 MB); kept by
# inode, the hash is made once per header, not once per unit.
export CCACHE_INODECACHE=true
# Warnings fail the build in CI; the presets read this.
if [ "${CI:-}" = true ]; then export OCTARO_WERROR=ON; else export OCTARO_WERROR=${OCTARO_WERROR:-OFF}; fi
CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL
