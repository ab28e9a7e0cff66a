#!/usr/bin/env bash
# The real program under a real window manager (openbox on Xvfb), for what
# only a window manager shows: frames and centring by the outer size,
# minimise and restore, moving, the close box and Alt+F4, a dialog that
# cannot be resized, minimised or maximised, a modal About box, and Esc.
set -euo pipefail
program=$1
work=$(mktemp -d)
xvfb=
trap 'kill "${app:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
screen_w=1024  # as xvfb.sh makes it
screen_h=768

# shellcheck source=tests/smoke/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work/xvfb.log"

fail() { echo "FAIL: $*"; cat "$work/app.log" 2>/dev/null; exit 1; }
# Settings of its own, never the user's.
export XDG_CONFIG_HOME=$work/config
passed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }

openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"

visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
# A window, once the window manager has framed it (published the frame's
# extents), so that its outer rectangle can be measured.
wait_for() {  # title -> window id
  local id
  id=$(wait_for_window "$1") || return 1
  [ "$(wait_for_output framed framed "$id")" = framed ] || return 1
  echo "$id"
}
active() { xdotool getactivewindow 2>/dev/null || true; }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= ' && echo framed; }
wait_gone() { [ -z "$(wait_for_output "" visible "$1")" ]; }
# Outer rectangle "left top width height": the client's and the frame's
# extents that the window manager publishes.
outer() {
  local id=$1 x y w h l r t b
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$id" | awk '/^  Width/ {print $2}')
  h=$(xwininfo -id "$id" | awk '/^  Height/ {print $2}')
  read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Nothing once a window is centred by its outer size, else where it is. The
# program moves it there when the window manager tells it the frame, which
# can come after the frame is published: polled.
off_centre() {  # window id
  local left top width height
  read -r left top width height < <(outer "$1")
  [ "$left $top" = "$(((screen_w - width) / 2)) $(((screen_h - height) / 2))" ] ||
    echo "$left,$top with outer size ${width}x$height"
}
check_centred() {  # what, window id
  local off width height
  off=$(wait_for_output "" off_centre "$2")
  [ -z "$off" ] || fail "$1 at $off is not centred"
  read -r _ _ width height < <(outer "$2")
  pass "$1 centred by its outer size ${width}x$height"
}

"$program" >"$work/app.log" 2>&1 &
app=$!

# The welcome dialog: centred with its frame, fixed, and not to be minimised.
welcome=$(wait_for "Welcome!") || fail "no welcome dialog"
check_centred "the welcome dialog" "$welcome"
hints=$(xprop -id "$welcome" WM_NORMAL_HINTS)
welcome_size=$(ui_geometry splash | sed 's/ / by /')
{ grep -q "minimum size: $welcome_size" <<<"$hints" && grep -q "maximum size: $welcome_size" <<<"$hints"; } ||
  fail "the dialog's size is not fixed: $hints"
actions=$(xprop -id "$welcome" _NET_WM_ALLOWED_ACTIONS)
grep -qE "RESIZE|MAXIMIZE" <<<"$actions" && fail "the window manager lets the dialog be resized or maximised: $actions"
xdotool windowminimize "$welcome"
sleep 0.5
[ -n "$(visible "Welcome!")" ] || fail "the dialog could be minimised"
pass "the dialog cannot be resized, maximised or minimised"

# Alt+F4 closes it like OK; the main window follows, centred with its frame.
# The key is the window manager's: one pressed while it is still taking the
# focus to the dialog reaches the program instead, which does nothing with
# it (seen on two slow cores), so it is pressed again while the dialog is
# still there and has the focus, never once it is gone.
xdotool windowactivate --sync "$welcome"
deadline=$((SECONDS + poll_seconds))
while [ -n "$(visible "Welcome!")" ] && [ "$SECONDS" -lt "$deadline" ]; do
  [ "$(active)" = "$welcome" ] && xdotool key alt+F4
  for _ in $(seq 30); do [ -n "$(visible "Welcome!")" ] || break; sleep 0.1; done
done
main=$(wait_for "Octaro, V1.0") || fail "Alt+F4 did not close the welcome dialog"
check_centred "the main window" "$main"

# Minimise and restore: no dialog.
xdotool windowminimize --sync "$main"
xdotool windowactivate --sync "$main"
sleep 0.5
[ -z "$(visible "Welcome!")$(visible "About Octaro")" ] || fail "restoring the main window showed the dialog"
pass "minimise and restore show no dialog"

# The About box comes back where it was moved, after a close by its close box.
# By XTEST alone: with --window, xdotool sends a key's release by another
# path than its press once the focus has moved (to the About box the press
# opens), the X server never sees "a" released, and it repeats "a" into
# whatever has the focus next.
xdotool key alt+h a
about=$(wait_for "About Octaro") || fail "Help > About showed nothing"
read -r left top width _ < <(outer "$about")
xdotool windowmove --sync "$about" $((left + 60)) $((top - 40))
sleep 0.3
read -r moved_left moved_top _ _ < <(outer "$about")
[ "$moved_left $moved_top" != "$left $top" ] || fail "the About box did not move"
xdotool mousemove $((moved_left + width - 10)) $((moved_top + 10)) click 1  # the close box
wait_gone "About Octaro" || fail "the close box did not close the About box"
pass "the close box closes the About box"
click_main_widget "$main" Banner1  # the scrolling banner
about=$(wait_for "About Octaro") || fail "a click on the banner showed nothing"
read -r again_left again_top _ _ < <(outer "$about")
[ "$again_left $again_top" = "$moved_left $moved_top" ] ||
  fail "the About box came back at $again_left,$again_top, not where it was moved ($moved_left,$moved_top)"
pass "the About box comes back where it was moved"

# While it is up, the main window takes no clicks or keys: typed after it
# closes, "7" is all that High Price holds. (The keys reach the program in
# the order sent, the first ones while the About box is up.)
click_main_widget "$main" txtHigh
xdotool type --delay 20 "99"
xdotool key Escape
wait_gone "About Octaro" || fail "Esc did not close the About box"
[ -n "$(visible "Octaro, V1.0")" ] || fail "the main window went away with the About box"
# Keys go where the window manager puts the focus once the box is gone.
[ "$(wait_for_output "$main" active)" = "$main" ] || fail "the main window did not get the focus back"
click_main_widget "$main" txtHigh
xdotool key End
xdotool type "7"
# Copied again at each look, in case the program was not yet taking keys.
copied_high() { xdotool key ctrl+a ctrl+c; clipboard; }
typed=$(wait_for_output 7 copied_high)
[ "$typed" = "7" ] ||
  fail "the main window took keys while the About box was up: High Price reads '$typed'" \
    "(windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd '|');" \
    "focus: $(xdotool getwindowfocus getwindowname 2>/dev/null))"
pass "the main window takes no input while the About box is up"

# Esc in the main window ends the program with status 0.
xdotool windowactivate --sync "$main" key Escape
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Esc did not end the program"
wait "$app" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
pass "Esc ends the program with status 0"
echo "$passed passed, 0 failed"
