#!/usr/bin/env bash
# The real program under Xvfb, by the keyboard alone: EUR/USD picked from the
# Options menu gives the levels the command gives with five decimals (read
# back with Copy All Levels); after Esc and a new start it is still active.
set -euo pipefail
program=$1
levels=$2
work=$(mktemp -d)
xvfb=
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tests/smoke/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work/xvfb.log"

fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
passed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }

# Settings of its own, and "." for prices.
export XDG_CONFIG_HOME=$work/config
printf 'LANG=C\n' >"$work/locale"
export OCTARO_SYSTEM_LOCALE_FILE=$work/locale
settings=$XDG_CONFIG_HOME/octaro/octaro.ini

# The ladder as Copy All Levels writes it (the captions with their colons),
# from the command's CSV.
"$levels" --high 1.08512 --low 1.07198 --decimals 5 --separator . --format csv >"$work/levels.csv"
expected=$(paste <(head -n 1 "$work/levels.csv" | tr ',' '\n' | sed 's/$/:/') <(tail -n 1 "$work/levels.csv" | tr ',' '\n'))

# Starts the program and waits for its main window, past the welcome dialog.
start() {
  "$program" >"$work/app.log" 2>&1 &
  app=$!
  local welcome
  welcome=$(wait_for_window "Welcome!") || fail "no welcome dialog"
  xdotool windowfocus --sync "$welcome" key Return
  main=$(wait_for_window "Octaro, V1.0") || fail "no main window after the welcome dialog"
  xdotool windowfocus --sync "$main"
}

# How many of the program's windows are on the screen.
shown_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }

# Types the range, calculates and copies the whole ladder.
calculate_and_copy() {
  printf '' | xclip -selection clipboard
  xdotool type --delay 20 "1.08512"
  xdotool key Tab
  xdotool type --delay 20 "1.07198"
  xdotool key Return ctrl+shift+c
  wait_for_output "$expected" clipboard
}

quit() {
  xdotool key Escape
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
  wait "$app" && status=0 || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}

start
[ -e "$settings" ] && fail "a plain start wrote the settings"
# The menu opens with its first item, Standard, highlighted; EUR/USD is next.
[ "$(shown_windows)" = 1 ] || fail "$(shown_windows) windows shown before the menu opened, not the main window alone"
xdotool key alt+o
[ "$(wait_for_output 2 shown_windows)" = 2 ] || fail "Alt+O opened no menu"
xdotool key Down Return
copied=$(calculate_and_copy)
[ "$copied" = "$expected" ] || fail "with EUR/USD the ladder reads
$copied
and the command's is
$expected"
pass "EUR/USD picked by the keyboard gives the command's five decimals"
grep -qx 'active=EUR/USD' "$settings" || fail "the settings do not name EUR/USD: $(cat "$settings" 2>&1)"
quit

start
# Still EUR/USD, and Round Prices unchecked: five decimals at once.
copied=$(calculate_and_copy)
[ "$copied" = "$expected" ] || fail "after a new start the ladder reads
$copied"
pass "EUR/USD is still active after a new start"
quit
echo "$passed passed, 0 failed"
