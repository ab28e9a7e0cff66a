# Sourced by the tests that drive the real program: starts Xvfb (1024 x 768)
# on the first free display numbered from $1 to $2, logging to $work/xvfb.log,
# and exports DISPLAY; $xvfb is its process.
start_xvfb() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    sleep 1
    if kill -0 "$xvfb" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "no free X display"
  exit 1
}
