#!/usr/bin/env bash
# Installs into a temporary prefix, validates the desktop entry and the
# AppStream metainfo as installed, and runs the installed command (through
# the emulator a cross build names, if any).
set -euo pipefail
build=$1
version=$2
shift 2
run=("$@")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/com.example.Octaro.desktop || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/com.example.Octaro.metainfo.xml || fail "metainfo"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -s "$prefix/share/icons/hicolor/$size/apps/octaro.png" ] || fail "no $size icon"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/octaro.svg" ] || fail "no scalable icon"
[ -x "$prefix/bin/octaro" ] || fail "octaro not installed"
for page in octaro octaro-levels; do
  zcat "$prefix/share/man/man1/$page.1.gz" | grep -qi "^.TH $page 1 .*Octaro $version" || fail "manual page of $page"
done
zcat "$prefix/share/doc/octaro/changelog.gz" | head -n 1 | grep -q "^octaro ($version)" || fail "changelog of $version"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$prefix/share/doc/octaro/copyright" || fail "copyright"

[ "$("${run[@]}" "$prefix/bin/octaro-levels" --version)" = "$version" ] || fail "installed octaro-levels --version"
levels=$("${run[@]}" "$prefix/bin/octaro-levels" --high 12 --low 10 --separator . --format csv | tail -n 1)
[ "$levels" = "2,10,11,11,11,11,11,11,12,12,12,13,13,14,14" ] || fail "installed octaro-levels printed $levels"
echo "1 passed, 0 failed"
