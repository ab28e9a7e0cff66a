#!/usr/bin/env bash
# The real program under Xvfb, driven by keyboard and mouse as a user would:
# the welcome dialog comes first, a range typed in the main window gives the
# levels, a result is read back through the clipboard, Esc ends with code 0.
set -euo pipefail
program=$1
work=$(mktemp -d)
xvfb=
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tests/smoke/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work/xvfb.log"

fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
# Settings of its own, never the user's.
export XDG_CONFIG_HOME=$work/config

"$program" >"$work/app.log" 2>&1 &
app=$!

welcome=$(wait_for_window "Welcome!") || fail "no welcome dialog"
if xdotool search --onlyvisible --name "^Octaro, V1.0\$" >/dev/null 2>&1; then fail "main window shown before the dialog closed"; fi
xdotool windowfocus --sync "$welcome" key Return

main=$(wait_for_window "Octaro, V1.0") || fail "no main window after the welcome dialog"
# The X server delivers the keys and the clicks in the order sent, and the
# program handles each before the next: nothing here waits for the last.
xdotool windowfocus --sync "$main"
xdotool type --delay 20 "120"
xdotool key Tab
xdotool type --delay 20 "100"
xdotool key Return

# The 1/1 level field, selected and copied like any text.
click_main_widget "$main" txt1000
xdotool key ctrl+a ctrl+c
copied=$(wait_for_output 120 clipboard)
[ "$copied" = "120" ] || fail "1/1 level read back as '$copied', expected '120' (a copy leaves out the padding)"

xdotool key Escape
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
wait "$app" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "1 passed, 0 failed"
