#!/usr/bin/env bash
# The real octaro.exe under wine, on the display the tests run on, driven by
# the keyboard as a user would: the welcome dialog maps first and alone with
# its caption, Enter closes it, the main window maps with the focus in High
# Price, a range typed and Enter fill the fifteen fields with the digits of
# octaro-levels.exe (read back through Copy All Levels and the clipboard),
# and Esc ends the program with status 0. The web link looks like a link
# with wine's registry as it is, and like plain text in a copy of the prefix
# where the .html files' open command is removed.
#
# usage: windows_smoke_test.sh OCTARO LEVELS   (the scripts that start them under wine)
set -euo pipefail
octaro=$1
levels=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app=
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display; run the tests under xvfb-run"; exit 1; }

# shellcheck source=tests/smoke/xvfb.sh
source "$here/xvfb.sh"

fail() { echo "FAIL: $*"; cat "$work/app.log" 2>/dev/null; exit 1; }
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
# Pure blue (the link font) in the web link's rectangle of the dialog.
link_pixels() { python3 "$here/window_pixels.py" "$1" splash mdURLLabel1 0000FF; }

# Starts the program with the prefix given, waits for its welcome dialog
# and says how many link-blue pixels the web link has.
start() {
  WINEPREFIX=$1 "$octaro" >"$work/app.log" 2>&1 &
  app=$!
  welcome=$(wait_for_window "Welcome!") || fail "no welcome dialog"
  [ -z "$(visible "Octaro, V1.0")" ] || fail "the main window was shown before the dialog closed"
  sleep 0.5  # drawn
}

prefix=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/octaro-wine}
start "$prefix"
blue=$(link_pixels "$welcome")
[ "$blue" -gt 20 ] || fail "with wine's registry the web link does not look like a link ($blue blue pixels)"
echo "ok: the welcome dialog comes first, alone; its web link is a link ($blue blue pixels)"

xdotool windowfocus --sync "$welcome" key Return
main=$(wait_for_window "Octaro, V1.0") || fail "no main window after the welcome dialog"
[ -z "$(visible "Welcome!")" ] || fail "the welcome dialog stayed up"
xdotool windowfocus --sync "$main"
sleep 0.5
xdotool type --delay 50 "120"  # no click first: the focus is in High Price
xdotool key Tab
xdotool type --delay 50 "100"
xdotool key Return
xdotool key ctrl+shift+c
# The copied levels as octaro-levels writes them: one line, comma-separated
# (after the line of the instrument and the range).
shown_levels() { clipboard | tail -n +2 | cut -f2 | paste -sd, -; }
expected=$("$levels" --high 120 --low 100 --format csv | tr -d '\r' | sed -n 2p)
shown=$(wait_for_output "$expected" shown_levels)
[ "$shown" = "$expected" ] || fail "the window shows $shown, octaro-levels.exe gives $expected"
heading=$(clipboard | head -n 1)
[ "$heading" = "$(printf 'Standard\t120\t100')" ] || fail "the copy begins with '$heading'"
echo "ok: the fifteen fields show what octaro-levels.exe gives: $shown"

xdotool key Escape
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok: Esc ends the program with status 0"

# Without the .html files' open command, a copy of the prefix.
wine() { WINEPREFIX=$work/prefix "$here/../../scripts/run-under-wine.sh" "$@"; }
"$here/../../scripts/run-under-wine.sh" copy "$work/prefix"
class=$(wine reg query 'HKCR\.html' /ve 2>/dev/null | tr -d '\r' | awk '/REG_SZ/ {print $NF}')
[ -n "$class" ] || class=htmlfile
wine reg delete "HKCR\\$class\\shell\\open\\command" /f >/dev/null 2>&1 ||
  fail "could not remove the open command of $class"
start "$work/prefix"
blue=$(link_pixels "$welcome")
[ "$blue" -eq 0 ] || fail "without a program for .html the web link still looks like a link ($blue blue pixels)"
echo "ok: without a program for .html files the web link is plain text"
xdotool windowfocus --sync "$welcome" key Return
main=$(wait_for_window "Octaro, V1.0") || fail "no main window after the welcome dialog"
xdotool windowfocus --sync "$main" key Escape
wait "$app" || fail "exit status $? with the copied prefix"
wine wineserver -k 2>/dev/null || true  # before its prefix goes
echo "4 passed, 0 failed"
