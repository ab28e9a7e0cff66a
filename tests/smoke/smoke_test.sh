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
wait_for_window() {  # title -> window id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

"$program" >"$work/app.log" 2>&1 &
app=$!

welcome=$(wait_for_window "Welcome!") || fail "no welcome dialog"
if xdotool search --onlyvisible --name "^Octaro, V1.0\$" >/dev/null 2>&1; then fail "main window shown before the dialog closed"; fi
xdotool windowfocus --sync "$welcome" key Return

main=$(wait_for_window "Octaro, V1.0") || fail "no main window after the welcome dialog"
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool type --delay 20 "120"
xdotool key Tab
xdotool type --delay 20 "100"
xdotool key Return
sleep 0.3

# The 1/1 level field (client 200,188, 53 x 21, below the menu bar), selected
# and copied like any text.
height=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {split($2, g, "x"); print g[2]}')
menu=$((height - 351))
xdotool mousemove --window "$main" 226 $((menu + 198)) click 1
xdotool key ctrl+a ctrl+c
sleep 0.2
copied=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$copied" = "120" ] || fail "1/1 level read back as '$copied', expected '120' (a copy leaves out the padding)"

xdotool key Escape
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
wait "$app" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "1 passed, 0 failed"
