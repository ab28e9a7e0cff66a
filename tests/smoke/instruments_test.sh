#!/usr/bin/env bash
# The real program under Xvfb, by the keyboard alone: EUR/USD picked from the
# Options menu gives the levels the command gives with five decimals (read
# back with Copy All Levels, after the instrument and the range); after Esc
# and a new start it is still active.
# Then the level set window, opened from the same menu and reached by F6,
# gives the command's --levels rows for Standard and, once picked in it, for
# Fibonacci retracements (read back with its own Copy All), and is open
# again, with that set, at the next start. Ctrl+1 to Ctrl+3 then pick the
# first three instruments, each bringing back the range typed with it,
# Ctrl+S saves the levels with the set shown, and the level set window gives
# the command's classic pivot points for a close typed there.
#
# usage: instruments_test.sh OCTARO LEVELS [windows]
#   windows: the two are the scripts that start the programs under wine,
#   which run here in a copy of the wine prefix, with settings of its own.
set -euo pipefail
program=$1
levels=$2
system=${3:-linux}
work=$(mktemp -d)
xvfb=
cleanup() {
  kill "${app:-}" "${xvfb:-}" 2>/dev/null || true
  # The copy's wine server only, never that of the prefix the other tests share.
  [ "${WINEPREFIX:-}" != "$work/prefix" ] || "$(dirname "$0")/../../scripts/run-under-wine.sh" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=tests/smoke/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work/xvfb.log"

fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
passed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }

# Settings of its own, and "." for prices.
if [ "$system" = windows ]; then
  "$(dirname "$0")/../../scripts/run-under-wine.sh" copy "$work/prefix"
  export WINEPREFIX=$work/prefix LC_ALL=C
  settings=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Octaro/octaro.ini
  # Only wine's windows are on this display.
  shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
else
  export XDG_CONFIG_HOME=$work/config
  printf 'LANG=C\n' >"$work/locale"
  export OCTARO_SYSTEM_LOCALE_FILE=$work/locale
  settings=$XDG_CONFIG_HOME/octaro/octaro.ini
  shown_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
fi

# The ladder as Copy All Levels writes it (the instrument and the range,
# then the captions with their colons), from the command's CSV.
"$levels" --high 1.08512 --low 1.07198 --decimals 5 --separator . --format csv | tr -d '\r' >"$work/levels.csv"
expected=$(printf 'EUR/USD\t1.08512\t1.07198\n'
  paste <(head -n 1 "$work/levels.csv" | tr ',' '\n' | sed 's/$/:/') <(tail -n 1 "$work/levels.csv" | tr ',' '\n'))

# A level set's rows as the level set window copies them: caption, a tab,
# the level (no range).
set_rows() {  # name
  "$levels" --high 1.08512 --low 1.07198 --decimals 5 --separator . --format csv --levels "$1" |
    tr -d '\r' >"$work/set.csv"
  paste <(head -n 1 "$work/set.csv" | tr ',' '\n' | tail -n +2) <(tail -n 1 "$work/set.csv" | tr ',' '\n' | tail -n +2)
}
standard=$(set_rows Standard)
retracements=$(set_rows "Fibonacci retracements")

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

# Types the range, calculates and copies the whole ladder. xclip stays
# behind to hold the emptied clipboard until another program takes it: not
# with the output of this function, whose caller would wait for it as long.
calculate_and_copy() {
  printf '' | xclip -selection clipboard >/dev/null
  xdotool type --delay 20 "1.08512"
  xdotool key Tab
  xdotool type --delay 20 "1.07198"
  xdotool key Return ctrl+shift+c
  wait_for_output "$expected" clipboard
}

# Copy All of the level set window (Alt+C there, nothing in the main window)
# and what the clipboard then holds. Under wine nothing outside the program
# shows which of its windows has the keyboard, so a step after F6 is
# repeated until its effect shows: this until the rows expected arrive, and
# Esc until the program has ended.
copy_set() {
  xdotool key alt+c
  clipboard
}

saved_file() { [ -s "$work/saved.csv" ] && echo yes || echo no; }

quit() {
  local deadline=$((SECONDS + poll_seconds))
  while kill -0 "$app" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    xdotool key Escape
    for _ in $(seq 10); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  done
  kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
  wait "$app" && status=0 || status=$?
  [ "$status" -eq 0 ] || fail "exit code $status"
}

start
[ -e "$settings" ] && fail "a plain start wrote the settings"
# The menu opens with its first item, Standard, highlighted; EUR/USD is next.
before=$(shown_windows)
xdotool key alt+o
[ "$(wait_for_output $((before + 1)) shown_windows)" = $((before + 1)) ] || fail "Alt+O opened no menu"
xdotool key Down Return
copied=$(calculate_and_copy)
[ "$copied" = "$expected" ] || fail "with EUR/USD the ladder reads
$copied
and the command's is
$expected"
pass "EUR/USD picked by the keyboard gives the command's five decimals"
tr -d '\r' <"$settings" | grep -qx 'active=EUR/USD' || fail "the settings do not name EUR/USD: $(cat "$settings" 2>&1)"
quit

start
# Still EUR/USD, and Round Prices unchecked: five decimals at once.
copied=$(calculate_and_copy)
[ "$copied" = "$expected" ] || fail "after a new start the ladder reads
$copied"
pass "EUR/USD is still active after a new start"

# The level set window takes no keys when it opens (the main window keeps
# them); F6 takes them there and back. It shows the last calculation's
# levels, and those of another set as soon as that is picked.
before=$(shown_windows)
xdotool key alt+o
[ "$(wait_for_output $((before + 1)) shown_windows)" = $((before + 1)) ] || fail "Alt+O opened no menu"
xdotool key l
wait_for_window "Level Set" >/dev/null || fail "Options > Show Level Set showed no window"
xdotool key F6
copied=$(wait_for_output "$standard" copy_set)
[ "$copied" = "$standard" ] || fail "after F6 the level set window copied
$copied
and the command's Standard rows are
$standard"
xdotool key alt+s Down
copied=$(wait_for_output "$retracements" copy_set)
[ "$copied" = "$retracements" ] || fail "the level set window copied
$copied
and the command's retracements are
$retracements"
pass "Fibonacci retracements picked by the keyboard give the command's --levels rows"
tr -d '\r' <"$settings" | grep -qx 'levelset=Fibonacci retracements' || fail "the settings do not name the set: $(cat "$settings")"
xdotool key F6
quit

start
wait_for_window "Level Set" >/dev/null || fail "the level set window is not open again after a new start"
copied=$(calculate_and_copy)
[ "$copied" = "$expected" ] || fail "with the level set window open the ladder reads
$copied"
xdotool key F6
copied=$(wait_for_output "$retracements" copy_set)
[ "$copied" = "$retracements" ] || fail "after a new start the level set window copied
$copied"
pass "the level set window is open again after a new start, with the retracements"
xdotool key F6

# Each of the first three instruments by its Ctrl+digit: a range typed with
# each comes back, calculated, when it is picked again.
ladder() {  # instrument high low [command options]
  local name=$1 high=$2 low=$3
  shift 3
  "$levels" --high "$high" --low "$low" --separator . --format csv "$@" | tr -d '\r' >"$work/ladder.csv"
  printf '%s\t%s\t%s\n' "$name" "$high" "$low"
  paste <(head -n 1 "$work/ladder.csv" | tr ',' '\n' | sed 's/$/:/') <(tail -n 1 "$work/ladder.csv" | tr ',' '\n')
}
copy_ladder() {
  printf '' | xclip -selection clipboard >/dev/null
  xdotool key ctrl+shift+c
  clipboard
}
type_range() {  # high low
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Tab ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return shift+Tab
}
xdotool key shift+Tab  # from the low price back to the high
standard_ladder=$(ladder Standard 120 100 --decimals 2)  # Round Prices unchecked since EUR/USD
yen_ladder=$(ladder USD/JPY 151.842 150.317 --decimals 3)
xdotool key ctrl+1
type_range 120 100
copied=$(wait_for_output "$standard_ladder" copy_ladder)
[ "$copied" = "$standard_ladder" ] || fail "Standard after Ctrl+1 copied
$copied"
xdotool key ctrl+3
type_range 151.842 150.317
copied=$(wait_for_output "$yen_ladder" copy_ladder)
[ "$copied" = "$yen_ladder" ] || fail "USD/JPY after Ctrl+3 copied
$copied"
for pick in "2 $expected" "1 $standard_ladder" "3 $yen_ladder"; do
  xdotool key "ctrl+${pick%% *}"
  copied=$(wait_for_output "${pick#* }" copy_ladder)
  [ "$copied" = "${pick#* }" ] || fail "Ctrl+${pick%% *} brought back
$copied
and not
${pick#* }"
done
pass "Ctrl+1, Ctrl+2 and Ctrl+3 each bring their own range back, calculated"

# Save Levels (Ctrl+S) writes the fourteen levels and the set shown, each row
# naming the calculation's instrument.
saved=$work/saved.csv
[ "$system" = windows ] && typed="Z:$saved" || typed=$saved
xdotool key ctrl+s
wait_for_window "Save Levels As" >/dev/null || fail "Ctrl+S showed no dialog"
xdotool key ctrl+a
xdotool type --delay 20 "$typed"
xdotool key Return
[ "$(wait_for_output yes saved_file)" = yes ] || fail "Save Levels wrote no $saved"
retracements_yen=$(
  "$levels" --high 151.842 --low 150.317 --decimals 3 --separator . --format csv --levels "Fibonacci retracements" |
    tr -d '\r' >"$work/set.csv"
  paste <(head -n 1 "$work/set.csv" | tr ',' '\n' | tail -n +2) <(tail -n 1 "$work/set.csv" | tr ',' '\n' | tail -n +2)
)
yen_retracements=$("$levels" --high 151.842 --low 150.317 --decimals 3 --separator . --format csv \
  --levels "Fibonacci retracements" | tr -d '\r' | head -n 1 | tr ',' '\n' | tail -n +2 | wc -l)
rows=$(tr -d '\r' <"$saved" | grep -c '^Fibonacci retracements,.*,USD/JPY,') || true
[ "$rows" -eq "$yen_retracements" ] || fail "the saved file has $rows retracement rows of USD/JPY, not $yen_retracements:
$(cat "$saved")"
standard_rows=$(tr -d '\r' <"$saved" | grep -c '^Standard,.*,USD/JPY,') || true
[ "$standard_rows" -eq 14 ] || fail "the saved file has $standard_rows of the fourteen levels:
$(cat "$saved")"
pass "Save Levels by Ctrl+S writes the fourteen levels and the set shown, of USD/JPY"

# Classic pivot points in the level set window, from the last calculation's
# high and low and a close typed there.
"$levels" --pivots classic --high 151.842 --low 150.317 --close 151.5 --decimals 3 --separator . --format csv |
  tr -d '\r' >"$work/pivots.csv"
pivots=$(paste <(head -n 1 "$work/pivots.csv" | tr ',' '\n') <(tail -n 1 "$work/pivots.csv" | tr ',' '\n'))
xdotool key F6
wait_for_output "$retracements_yen" copy_set >/dev/null
xdotool key alt+s Down Down alt+l
xdotool type --delay 20 "151.5"
copied=$(wait_for_output "$pivots" copy_set)
[ "$copied" = "$pivots" ] || fail "the classic pivot points copied
$copied
and the command's are
$pivots"
pass "classic pivot points picked by the keyboard give the command's --pivots rows"
xdotool key F6
quit
echo "$passed passed, 0 failed"
