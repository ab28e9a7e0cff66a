#!/usr/bin/env bash
# Runs a window test under wine on a desktop of its own: a copy of the wine
# prefix, so a wine server of its own (whose active window no other test's
# windows take), showing on a private Xvfb. Window tests can then run side by
# side, where on one desktop each would take the others' keys.
#
# The desktop is wine's own, in one X window, where wine places and
# activates the windows itself as Windows does. On a bare X display, with no
# window manager, wine waits on X at each window shown or hidden: the same
# tests took 19 times as long there (options: 162 s, against 8.6 s).
#
# usage: on_wine_desktop.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb=
# The copy's wine server and the copy, then the display.
end() {
  "$here/scripts/run-under-wine.sh" down "$work/prefix"
  kill "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap end EXIT

# shellcheck source=tests/smoke/xvfb.sh
source "$here/tests/smoke/xvfb.sh"
start_xvfb "$work/xvfb.log"
"$here/scripts/run-under-wine.sh" copy "$work/prefix"
export WINEPREFIX=$work/prefix
# Wine's desktop, as large as the screen of start_xvfb, in the copy's
# registry (read when its wine server starts).
cat >>"$WINEPREFIX/user.reg" <<'EOF'

[Software\\Wine\\Explorer]
"Desktop"="Default"
[Software\\Wine\\Explorer\\Desktops]
"Default"="1024x768"
EOF
# Its status is the script's (set -e), after the trap's cleaning up.
"$@"
