#!/usr/bin/env bash
# Makes a minimal Debian 12 root (debootstrap minbase, from this machine's
# configured mirror) once per machine, keeps it as a tarball outside the
# checkout and prints the tarball's path. A second caller waits for the one
# under way; a half-made root is never taken for a finished one.
# usage: scripts/make-bare-root.sh   (as root)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-environment.sh

cache=$(octaro_cache_dir)/bookworm-minbase.tar
exec 9>"$cache.lock"
flock 9
if [ ! -f "$cache" ]; then
  echo "-- debootstrap --variant=minbase bookworm ($(date +%T))" >&2
  root=$(mktemp -d /tmp/octaro-bare-root.XXXXXX)
  trap 'rm -rf --one-file-system "$root"' EXIT
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list)
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$cache.log" 2>&1 ||
    { tail -n 20 "$cache.log" >&2; echo "FAIL: debootstrap" >&2; exit 1; }
  tar -C "$root" -cf "$cache.part" . && mv "$cache.part" "$cache"
fi
echo "$cache"
