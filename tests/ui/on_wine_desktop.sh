#!/usr/bin/env bash
# Runs a window test under wine on a desktop of its own: a copy of the wine
# prefix, so a wine server of its own (whose active window no other test's
# windows take), showing on a private Xvfb. Window tests can then run side by
# side, where on one desktop each would take the others' keys.
#
# usage: on_wine_desktop.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb=
# The copy's wine server, then the display.
end() {
  WINEPREFIX=$work/prefix "$here/scripts/run-under-wine.sh" wineserver -k 2>/dev/null || true
  kill "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap end EXIT

# shellcheck source=tests/smoke/xvfb.sh
source "$here/tests/smoke/xvfb.sh"
start_xvfb "$work/xvfb.log"
cp -a "${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/octaro-wine}" "$work/prefix"
export WINEPREFIX=$work/prefix
# Its status is the script's (set -e), after the trap's cleaning up.
"$@"
