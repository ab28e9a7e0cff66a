#!/usr/bin/env bash
# The real program's command line. Without any display: --help and
# --version answer on the standard output with status 0, a mistake on the
# standard error with status 2, an output that cannot be written with
# status 1. On a display: Qt's own options are taken and act (the style
# sheet read from its file, the main window's place; on Linux the display
# that -display names, under an Xvfb of the test's own).
#
# usage: command_line_test.sh OCTARO VERSION [windows]
#   windows: OCTARO is the script that runs octaro.exe under wine, on the
#            display the tests run on
set -uo pipefail
program=$1
version=$2
system=${3:-linux}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app=
xvfb=
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
passed=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Qt's own complaint when this is not set is not what is tested.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The answers that need no display are asked for without one. Not under
# wine: its desktop process, started by the first program, would then have
# no display for the windows of the programs after it.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$system" != windows ] || no_display=()

# Whether a text is the one expected, or starts with it where that ends in
# "*".
matches() {
  local got=$1 expected=$2
  if [[ $expected == *'*' ]]; then
    expected=${expected%'*'}
    [ "${got:0:${#expected}}" = "$expected" ]
  else
    [ "$got" = "$expected" ]
  fi
}

# One case: the status, the standard output and the standard error expected,
# then the arguments.
check() {
  local status=$1 out=$2 err=$3
  shift 3
  local got_out got_err got_status
  got_out=$("${no_display[@]}" "$program" "$@" 2>"$work/err")
  got_status=$?
  got_err=$(cat "$work/err")
  local what="octaro $*"
  if [ "$got_status" -ne "$status" ]; then
    fail "$what: status $got_status, expected $status (stderr: $got_err)"
  elif ! matches "$got_out" "$out"; then
    fail "$what: standard output '$got_out'"
  elif ! matches "$got_err" "$err"; then
    fail "$what: standard error '$got_err'"
  else
    passed=$((passed + 1))
  fi
}

usage_hint=$'\nRun with --help for more information.'
check 0 $'Usage: octaro [OPTION]...\nOpens the Octaro window*' "" --help
check 0 'Usage: octaro [OPTION]...*' "" -h
check 0 "octaro $version" "" --version
check 2 "" "octaro: unknown option '--bogus'$usage_hint" --bogus --help
check 2 "" "octaro: unknown option '-help'$usage_hint" -help
check 2 "" "octaro: unexpected argument 'levels.csv'$usage_hint" levels.csv
check 2 "" "octaro: unexpected argument ''$usage_hint" ""
check 2 "" "octaro: unexpected argument '\\x1b]0;owned\\x07'$usage_hint" $'\e]0;owned\a'
if [ "$system" = windows ]; then
  check 2 "" "octaro: unknown option '-display'$usage_hint" -display :0
  # Refused on Windows, where a style sheet would take the program down.
  check 2 "" "octaro: unknown option '-stylesheet'$usage_hint" -stylesheet sheet.qss
else
  check 0 "octaro $version" "" -style fusion -stylesheet=/nonexistent/sheet.qss --version
  check 2 "" "octaro: -stylesheet needs a value$usage_hint" -stylesheet
  # Qt takes -display on X11 only.
  check 2 "" "octaro: unknown option '-display' on Qt's offscreen platform$usage_hint" -platform offscreen -display :0
  # "--help" is the style sheet's file name here, and the window is opened.
  check 1 "" "octaro: cannot open a window on the display: *" -stylesheet --help
fi
# An output that cannot be written is no success.
got_status=0
err=$("${no_display[@]}" "$program" --version 2>&1 >/dev/full) || got_status=$?
if [ "$got_status" -eq 1 ] && matches "$err" "octaro: cannot write the standard output: *"; then
  passed=$((passed + 1))
else
  fail "--version to a full disk: status $got_status, said '$err'"
fi

# Qt's options act: the program opens in the style and (on Linux) with the
# style sheet given, and its main window is where the geometry puts it; on
# Linux on the display that -display names (there is no DISPLAY).
printf 'QPushButton { background: #ff00ff; border: none; }\n' >"$work/sheet.qss"
# shellcheck source=tests/smoke/xvfb.sh
source "$here/xvfb.sh"
if [ "$system" = windows ]; then
  [ -n "${DISPLAY:-}" ] || { echo "FAIL: no display; run the tests under xvfb-run"; exit 1; }
  display=$DISPLAY
  "$program" -style windows -qwindowgeometry +20+30 >"$work/app.log" 2>&1 &
else
  start_xvfb "$work/xvfb.log"
  display=$DISPLAY
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform xcb -display "$display" -style windows \
    -stylesheet "$work/sheet.qss" -geometry +20+30 >"$work/app.log" 2>&1 &
fi
app=$!
# OK mostly in the colour of the style sheet, once drawn.
pink_ok() {
  local pink
  pink=$(python3 "$here/window_pixels.py" "$1" splash Button1 FF00FF)
  if [ "$pink" -gt 1000 ]; then echo yes; else echo "$pink"; fi
}
before=$failures
if welcome=$(wait_for_window "Welcome!"); then
  if [ "$system" != windows ]; then
    pink=$(wait_for_output yes pink_ok "$welcome")
    [ "$pink" = yes ] || fail "the style sheet was not applied: $pink of the pixels of OK are its colour"
  fi
  xdotool windowfocus --sync "$welcome" key Return
  if main=$(wait_for_window "Octaro, V1.0"); then
    place=$(xdotool getwindowgeometry "$main" | awk '/Position/ {print $2}')
    # The frame goes at +20+30. On X11 the place is the frame's; wine, with
    # no window manager, maps the client area, below the title bar it draws
    # (a centred window would be far from either).
    if [ "$system" = windows ]; then
      if [ "${place%,*}" != 20 ] || [ "${place#*,}" -le 30 ] || [ "${place#*,}" -gt 60 ]; then
        fail "the geometry +20+30 put the main window's client area at $place"
      fi
    else
      [ "$place" = "20,30" ] || fail "the geometry +20+30 put the main window at $place"
    fi
    xdotool windowfocus --sync "$main" key Escape
  else
    fail "no main window after the welcome dialog"
  fi
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  wait "$app" && status=0 || status=$?
  app=
  [ "$status" -eq 0 ] || fail "with Qt's options: exit status $status"
  [ -s "$work/app.log" ] && fail "with Qt's options it said: $(cat "$work/app.log")"
  [ "$failures" -eq "$before" ] && passed=$((passed + 1))
else
  fail "with Qt's options no welcome dialog on $display: $(cat "$work/app.log")"
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
