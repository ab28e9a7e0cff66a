#!/usr/bin/env python3
"""What a pasted megabyte costs the window: idle CPU before and after the
paste (the banner's baseline), and how long a click and a key take to show
once it is there.

usage: bench/long_text_figures.py OCTARO [OTHER_OCTARO] [IDLE_SECONDS] [CLICKS]
Runs each program under a private Xvfb: past the welcome dialog, it measures
idle CPU, pastes 1 MiB ("1" and zeros) into High Price and measures idle CPU
again with the focus still there; then it clicks Round Prices CLICKS times
and types one digit into High Price, each timed from the event sent to the
first repaint of the control (the X server's DAMAGE events). Prints medians
and the worst; OTHER_OCTARO (an earlier build, say) is measured in the same
run.
"""
import os
import statistics
import subprocess
import sys
import time

try:
    import Xlib.display
except ImportError:  # Debian's python3-xlib, for an interpreter of another prefix
    sys.path.append("/usr/lib/python3/dist-packages")
    import Xlib.display
import Xlib.X
import Xlib.XK
from Xlib.ext import damage, xtest

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import ui_geometry  # noqa: E402

# From the main window's layout: its client area's height (below the menu
# bar), and where High Price and Round Prices are in it.
CLIENT_HEIGHT = ui_geometry.client_size("capr01")[1]
HIGH = ui_geometry.widget_rect("capr01", "txtHigh")
ROUND = ui_geometry.widget_rect("capr01", "chkRound")

PROGRAMS = [arg for arg in sys.argv[1:] if not arg.isdigit()]
NUMBERS = [int(arg) for arg in sys.argv[1:] if arg.isdigit()]
IDLE = NUMBERS[0] if NUMBERS else 10
CLICKS = NUMBERS[1] if len(NUMBERS) > 1 else 20
PASTED = "1" + "0" * (1 << 20)


def cpu_seconds(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            total += int(open("/proc/%d/task/%s/schedstat" % (pid, task)).read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def idle_cpu(pid):
    before = cpu_seconds(pid)
    time.sleep(IDLE)
    return (cpu_seconds(pid) - before) / IDLE * 100


def window(title, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               capture_output=True, text=True).stdout.split()
        if found:
            return int(found[0])
        time.sleep(0.05)
    raise RuntimeError("no window " + title)


def click(win, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", str(win), str(x), str(y), "click", "1"], check=True)


def to_repaint(display, control, press):
    """Seconds from a button or key pressed (through XTEST, from this
    process) to the first repaint of the control (x, y, width, height in the
    window) that follows; the banner's repaints elsewhere do not count."""
    x, y, width, height = control
    kind, detail = press
    while display.pending_events():
        display.next_event()
    start = time.monotonic()
    xtest.fake_input(display, kind, detail)
    xtest.fake_input(display, kind + 1, detail)  # the release
    display.flush()
    while True:
        if display.pending_events():
            event = display.next_event()
            if type(event).__name__ == "DamageNotify":  # a class the display makes anew
                area = event.area
                if area.x < x + width and x < area.x + area.width and area.y < y + height and y < area.y + area.height:
                    return time.monotonic() - start
        else:
            time.sleep(0.0002)
        if time.monotonic() - start > 30:
            raise RuntimeError("no repaint within 30 s")


def measure(program):
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window("Welcome!")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        main = window("Octaro, V1.0")
        time.sleep(1)
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(main)], capture_output=True,
                                  text=True, check=True).stdout
        menu = int(geometry.split("HEIGHT=")[1].split()[0]) - CLIENT_HEIGHT  # the menu bar above the client area
        baseline = idle_cpu(process.pid)
        subprocess.run(["xclip", "-selection", "clipboard"], input=PASTED.encode(), check=True)
        click(main, HIGH[0] + HIGH[2] // 2, menu + HIGH[1] + HIGH[3] // 2)
        subprocess.run(["xdotool", "key", "ctrl+v"], check=True)
        time.sleep(3)
        pasted = idle_cpu(process.pid)
        display = Xlib.display.Display()
        drawable = display.create_resource_object("window", main)
        display.damage_query_version()
        drawable.damage_create(damage.DamageReportRawRectangles)
        display.sync()
        round_prices = (ROUND[0], menu + ROUND[1], ROUND[2], ROUND[3])
        subprocess.run(["xdotool", "mousemove", "--sync", "--window", str(main), str(ROUND[0] + ROUND[2] // 2),
                        str(menu + ROUND[1] + ROUND[3] // 2)], check=True)
        time.sleep(0.5)
        clicks = [to_repaint(display, round_prices, (Xlib.X.ButtonPress, 1)) for _ in range(CLICKS)]
        click(main, HIGH[0] + HIGH[2] // 2, menu + HIGH[1] + HIGH[3] // 2)  # back to High Price
        time.sleep(0.5)
        seven = display.keysym_to_keycode(Xlib.XK.string_to_keysym("7"))
        key = to_repaint(display, (HIGH[0], menu + HIGH[1], HIGH[2], HIGH[3]), (Xlib.X.KeyPress, seven))
        return baseline, pasted, statistics.median(clicks) * 1000, max(clicks) * 1000, key * 1000
    finally:
        process.terminate()
        process.wait()


def main():
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = ":" + xvfb.stdout.readline().decode().strip()
    os.environ.pop("QT_QPA_PLATFORM", None)
    try:
        print("%-32s %10s %12s %12s %12s %10s" % ("program", "idle CPU %", "after paste %", "click ms med",
                                                  "click ms max", "key ms"))
        for program in PROGRAMS:
            print("%-32s %10.2f %12.2f %12.1f %12.1f %10.1f" % ((program,) + measure(program)))
        print("1 MiB pasted into High Price; idle CPU over %d s; %d clicks on Round Prices" % (IDLE, CLICKS))
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
