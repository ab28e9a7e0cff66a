# shellcheck shell=bash
# Sourced by the tests that drive the real program: starts Xvfb (1024 x 768)
# on a display number it picks itself, waits until it says it is ready (by
# writing that number), logs to the file given and exports DISPLAY; $xvfb is
# its process, for the caller to end.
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
