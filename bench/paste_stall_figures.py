#!/usr/bin/env python3
"""What a huge paste costs as a user feels it: the time from Ctrl+V to the
window answering again, and the peak memory of the process.

usage: bench/paste_stall_figures.py OCTARO [OTHER_OCTARO...] [RUNS] [MIB]
Runs each program RUNS times (5 by default), the programs taking turns,
under a private Xvfb. Each time: past the welcome dialog, with the focus in
High Price and MIB mebibytes ("1" and zeros, 64 by default) on the clipboard,
held by xclip as any other program would hold them, it presses Ctrl+V and
keeps asking the window whether it responds (_NET_WM_PING, the question a
window manager asks). The figures are the time from Ctrl+V to the window
answering again, the clipboard transfer included (a key pressed meanwhile
waits as long), and the process's peak resident size (VmHWM) after it, with
whether a message box refused the paste; and, as the floor that no program
can go below, the time xclip itself takes to read the same text. Prints
medians and each run.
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
import Xlib.protocol.event
from Xlib.ext import xtest

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import ui_geometry  # noqa: E402

# From the main window's layout: its client area's height (below the menu
# bar), and where High Price is in it.
CLIENT_HEIGHT = ui_geometry.client_size("capr01")[1]
HIGH = ui_geometry.widget_rect("capr01", "txtHigh")

PROGRAMS = [arg for arg in sys.argv[1:] if not arg.isdigit()]
NUMBERS = [int(arg) for arg in sys.argv[1:] if arg.isdigit()]
RUNS = NUMBERS[0] if NUMBERS else 5
MIB = NUMBERS[1] if len(NUMBERS) > 1 else 64
TIMEOUT = 120
TRANSFER = "(xclip -o: the transfer alone)"


def window(title, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               capture_output=True, text=True).stdout.split()
        if found:
            return int(found[0])
        time.sleep(0.05)
    raise RuntimeError("no window " + title)


def peak_resident_mb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM for %d" % pid)


def press(display, keys):
    codes = [display.keysym_to_keycode(Xlib.XK.string_to_keysym(key)) for key in keys]
    for code in codes:
        xtest.fake_input(display, Xlib.X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(display, Xlib.X.KeyRelease, code)


def paste_until_answered(display, main):
    """Seconds from Ctrl+V to the window answering again. From Ctrl+V on,
    a ping goes to the window every 5 ms; the window queues a key and answers
    a ping as it gets them, but handles the key later, so the stall shows as
    the ping that waits longest: its answer is when the window answered
    again. Ends once the window has answered every ping within 20 ms for
    0.2 s, 0.3 s or more after Ctrl+V."""
    ping = display.intern_atom("_NET_WM_PING")
    protocols = display.intern_atom("WM_PROTOCOLS")
    target = display.create_resource_object("window", main)
    while display.pending_events():
        display.next_event()
    sent = {}
    answered = {}
    start = time.monotonic()
    press(display, ["Control_L", "v"])
    display.flush()
    while time.monotonic() - start < TIMEOUT:
        now = time.monotonic()
        serial = len(sent) + 1
        sent[serial] = now
        target.send_event(Xlib.protocol.event.ClientMessage(window=target, client_type=protocols,
                                                            data=(32, [ping, serial, main, 0, 0])), event_mask=0)
        display.flush()
        while time.monotonic() - now < 0.005:
            if display.pending_events():
                event = display.next_event()
                if event.type == Xlib.X.ClientMessage and event.client_type == protocols \
                        and event.data[1][0] == ping:
                    answered[event.data[1][1]] = time.monotonic()
            else:
                time.sleep(0.0005)
        recent = [number for number, at in sent.items() if now - 0.2 <= at < now - 0.02]
        if now - start > 0.3 and recent and all(n in answered and answered[n] - sent[n] < 0.02 for n in recent):
            slowest = max(answered, key=lambda n: answered[n] - sent[n])
            return answered[slowest] - start
    raise RuntimeError("no answer within %d s" % TIMEOUT)


def hold_clipboard():
    """xclip holding the text on the clipboard, as any program would."""
    holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    holder.stdin.write(b"1" + b"0" * (MIB * 1024 * 1024 - 1))
    holder.stdin.close()
    while subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                         capture_output=True).returncode != 0:
        time.sleep(0.05)
    return holder


def transfer_alone():
    """Seconds that xclip takes to read the same text: the transfer that any
    program pays before it can look at a paste."""
    holder = hold_clipboard()
    try:
        start = time.monotonic()
        subprocess.run(["xclip", "-o", "-selection", "clipboard"], stdout=subprocess.DEVNULL, check=True)
        return time.monotonic() - start
    finally:
        holder.terminate()
        holder.wait()


def measure(program, display):
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    holder = None
    try:
        window("Welcome!")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        main = window("Octaro, V1.0")
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(main)], capture_output=True,
                                  text=True, check=True).stdout
        menu = int(geometry.split("HEIGHT=")[1].split()[0]) - CLIENT_HEIGHT  # the menu bar above the client area
        subprocess.run(["xdotool", "windowfocus", "--sync", str(main), "mousemove", "--window", str(main),
                        str(HIGH[0] + HIGH[2] // 2), str(menu + HIGH[1] + HIGH[3] // 2), "click", "1"], check=True)
        holder = hold_clipboard()
        time.sleep(1)
        seconds = paste_until_answered(display, main)
        time.sleep(0.5)
        refused = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Octaro$"],
                                 capture_output=True).returncode == 0
        return seconds, peak_resident_mb(process.pid), refused
    finally:
        process.terminate()
        process.wait()
        if holder is not None:
            holder.terminate()
            holder.wait()


def main():
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = ":" + xvfb.stdout.readline().decode().strip()
    os.environ.pop("QT_QPA_PLATFORM", None)
    try:
        display = Xlib.display.Display()
        # The window sends its answer to the root window, to those who watch its
        # structure (or redirect it, as a window manager does).
        display.screen().root.change_attributes(event_mask=Xlib.X.StructureNotifyMask)
        display.sync()
        results = {program: [] for program in PROGRAMS + [TRANSFER]}
        for _ in range(RUNS):
            for program in PROGRAMS:
                results[program].append(measure(program, display))
            results[TRANSFER].append(transfer_alone())
        print("%d MiB pasted into High Price with Ctrl+V, %d runs each" % (MIB, RUNS))
        print("%-32s %14s %14s %8s" % ("program", "answer s med", "peak MB med", "refused"))
        for program in PROGRAMS:
            runs = results[program]
            print("%-32s %14.2f %14.0f %8s" % (program, statistics.median(r[0] for r in runs),
                                               statistics.median(r[1] for r in runs),
                                               "/".join("yes" if r[2] else "no" for r in runs)))
            print("    each run: " + ", ".join("%.2f s %.0f MB" % (r[0], r[1]) for r in runs))
        print("%-32s %14.2f" % (TRANSFER, statistics.median(results[TRANSFER])))
        print("    each run: " + ", ".join("%.2f s" % seconds for seconds in results[TRANSFER]))
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
