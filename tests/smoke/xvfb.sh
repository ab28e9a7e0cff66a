# shellcheck shell=bash
# Sourced by the tests that drive the real program on an X display: an Xvfb
# of their own, waiting for a window or for the clipboard's text, and the
# places of the widgets, from the window layouts.
octaro_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Starts Xvfb (1024 x 768) on a display number it picks itself, waits until
# it says it is ready (by writing that number), logs to the file given and
# exports DISPLAY; $xvfb is its process, for the caller to end.
start_xvfb() {
  local log=$1 ready number
  exec {ready}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -noreset -nolisten tcp 2>"$log")
  # shellcheck disable=SC2034
  xvfb=$!
  if ! read -r -t 30 number <&"$ready" || [ -z "$number" ]; then
    echo "Xvfb did not start:"
    cat "$log"
    exit 1
  fi
  exec {ready}<&-
  export DISPLAY=":$number"
}

# What a poll waits for at most, in seconds: long, for a program under ASan
# or wine; a poll that succeeds ends at once.
poll_seconds=30

# The id of the first visible window with the title given, once there is one.
wait_for_window() {  # title -> window id
  local id deadline=$((SECONDS + poll_seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }

# Runs a command until it prints the text expected, and prints what it
# printed last: the text expected, or another once the time is up. (Its
# status is not looked at: a command that fails has not printed that text.)
wait_for_output() {  # expected text, command...
  local expected=$1 text deadline=$((SECONDS + poll_seconds))
  shift
  while :; do
    text=$("$@") || true
    if [ "$text" = "$expected" ] || [ "$SECONDS" -ge "$deadline" ]; then break; fi
    sleep 0.1
  done
  printf '%s\n' "$text"
}

# The client area's size of a form ("WIDTH HEIGHT"), or a widget's rectangle
# in it ("LEFT TOP WIDTH HEIGHT"), as the layout in res/ has them.
ui_geometry() { python3 "$octaro_source/scripts/ui_geometry.py" "$@"; }

# Clicks the middle of a widget of the main window, whose menu bar is above
# the client area.
click_main_widget() {  # window id, widget name
  local left top width height client window
  read -r left top width height < <(ui_geometry capr01 "$2")
  read -r _ client < <(ui_geometry capr01)
  window=$(xwininfo -id "$1" | awk '/^  Height/ {print $2}')
  xdotool mousemove --window "$1" $((left + width / 2)) $((window - client + top + height / 2)) click 1
}
