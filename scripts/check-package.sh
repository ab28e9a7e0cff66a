#!/usr/bin/env bash
# Proves the built package on a bare Debian 12: Debian's checker finds nothing
# to complain of, and in a throwaway minimal root (debootstrap minbase, from
# this machine's configured mirror; none of the build packages) apt installs
# it with everything it needs, both programs and both manual pages work, and
# a purge leaves none of its files.
# usage: scripts/check-package.sh octaro_VERSION_ARCH.deb   (as root)
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
source scripts/build-environment.sh
ensure_packages "${OCTARO_CHECK_PACKAGES[@]}"

stage() { echo "-- $* ($(date +%T))"; }

stage "lintian"
lintian --info --pedantic --display-info --fail-on error,warning "$deb"
echo "lintian: no error and no warning"

# The bare root is made once per machine; each check unpacks a fresh copy.
cache=$(scripts/make-bare-root.sh)
root=$(mktemp -d /tmp/octaro-root.XXXXXX)
cleanup() {
  for mount in dev/pts dev sys proc; do umount -l "$root/$mount" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$cache"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for mount in proc sys dev dev/pts; do mkdir -p "$root/$mount"; mount --bind "/$mount" "$root/$mount"; done
cp "$deb" "$root/tmp/"  # where apt's own user may read it
inside() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$1"; }
fail() { echo "FAIL: $*"; exit 1; }
apt="-o APT::Sandbox::User=root"  # the bare root's apt user cannot read the cache

stage "apt-get install ./$(basename "$deb")"
inside "apt-get $apt update -qq && apt-get $apt install -y -qq --no-install-recommends /tmp/$(basename "$deb") >/dev/null"
files=$(inside "dpkg -L octaro" | while read -r path; do if [ -f "$root$path" ]; then echo "$path"; fi; done)
echo "installed $(wc -l <<<"$files") files"

stage "octaro-levels"
levels=$(inside "octaro-levels --high 12 --low 10 --format csv")
expected=$'Range,1/8 (12.5%),1/4 (25%),1/3 (33.3%),3/8 (37.5%),1/2 (50%),5/8 (62.5%),2/3 (66.6%),3/4 (75%),7/8 (87.5%),1/1 (100%),125%,150%,175%,200%\n2,10,11,11,11,11,11,11,12,12,12,13,13,14,14'
[ "$levels" = "$expected" ] || fail "octaro-levels printed: $levels"

stage "manual pages (man-db for the check only)"
inside "apt-get $apt install -y -qq --no-install-recommends man-db >/dev/null"
for page in octaro octaro-levels; do
  inside "MANWIDTH=80 man $page 2>&1 | head -n 3" | grep -qi "^$page" || fail "man $page did not open"
done

stage "the window under Xvfb (Xvfb and xdotool for the check only)"
inside "apt-get $apt install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null"
# shellcheck disable=SC2016  # expanded inside the root
inside 'exec {ready}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null); xvfb=$!
  read -r -t 30 number <&$ready
  export DISPLAY=:$number
  octaro >/tmp/octaro.log 2>&1 & app=$!
  for _ in $(seq 100); do xdotool search --onlyvisible --name "^Welcome!\$" >/dev/null 2>&1 && break; sleep 0.1; done
  mapped=0; xdotool search --onlyvisible --name "^Welcome!\$" >/dev/null 2>&1 && mapped=1
  kill $app $xvfb 2>/dev/null || true
  [ $mapped = 1 ] || { cat /tmp/octaro.log; exit 1; }' || fail "the welcome dialog was not mapped"

stage "apt-get purge octaro"
inside "apt-get $apt purge -y -qq octaro >/dev/null"
inside "! dpkg -s octaro >/dev/null 2>&1" || fail "octaro is still known to dpkg"
left=$(while read -r path; do if [ -e "$root$path" ]; then echo "$path"; fi; done <<<"$files")
[ -z "$left" ] || fail "the purge left: $left"
echo "package checks: 5 passed, 0 failed"
