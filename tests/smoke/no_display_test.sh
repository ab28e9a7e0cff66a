#!/usr/bin/env bash
# Without a display the program ends with status 1 and one line that says it
# cannot open a window, and why; it never aborts.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*"; exit 1; }
free_display=""
for n in $(seq 400 499); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { free_display=":$n"; break; }
done

check() {  # what, expected reason, env arguments...
  local what=$1 reason=$2
  shift 2
  local err status
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$what: more than one line: $err"
  [[ "$err" == "octaro: cannot open a window on the display: "*"$reason"* ]] || fail "$what: said '$err'"
}
check "no DISPLAY" "could not connect to display (DISPLAY is not set)"
check "a display nobody serves" "could not connect to display $free_display" DISPLAY="$free_display"
check "no such platform plugin" 'platform plugin "nonesuch"' QT_QPA_PLATFORM=nonesuch
# The display's name comes from outside: it reaches the terminal escaped.
check "a display named with escapes" 'could not connect to display :\x1b]0;title\x07' DISPLAY=$':\e]0;title\a'
echo "4 passed, 0 failed"
