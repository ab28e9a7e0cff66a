#!/usr/bin/env python3
"""Start-up time (to the first window mapped), peak memory and idle CPU of Octaro
against a minimal Qt window.

usage: bench/gui_figures.py BUILD_DIR [RUNS] [IDLE_SECONDS] [OTHER_OCTARO]
Runs the programs under a private Xvfb, alternating, and prints medians and
the ratio to the minimal window for each figure. OTHER_OCTARO, another build
of the program (an earlier commit, say), is measured in the same run.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import Xlib.display
except ImportError:  # Debian's python3-xlib, for an interpreter of another prefix
    sys.path.append("/usr/lib/python3/dist-packages")
    import Xlib.display
import Xlib.error
import Xlib.X

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import ui_geometry  # noqa: E402

BUILD = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
IDLE = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
PROGRAMS = {
    "octaro": ([os.path.join(BUILD, "app", "octaro")], "Welcome!"),
    "minimal": ([os.path.join(BUILD, "bench", "minimal_window"), *map(str, ui_geometry.client_size("capr01"))],
                "Minimal window"),
}
if len(sys.argv) > 4:
    PROGRAMS["other"] = ([sys.argv[4]], "Welcome!")


class MapWatcher:
    """Waits for a top-level window of a given title to be mapped, from the X
    server's own MapNotify events: exact to the event, with no polling."""

    def __init__(self):
        self.display = Xlib.display.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=Xlib.X.SubstructureNotifyMask)
        self.display.sync()

    def drain(self):
        while self.display.pending_events():
            self.display.next_event()

    def title(self, window):
        try:
            name = window.get_full_text_property(self.display.intern_atom("_NET_WM_NAME")) or window.get_wm_name()
        except Xlib.error.XError:
            return None
        return name

    def wait_mapped(self, title, timeout=20):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.display.pending_events():
                time.sleep(0.0005)
                continue
            event = self.display.next_event()
            if event.type == Xlib.X.MapNotify and self.title(event.window) == title:
                return time.monotonic()
        raise RuntimeError("no window " + title)


def cpu_seconds(pid):
    """CPU time of every thread, from the scheduler's exact nanosecond counters
    (tick-sampled utime misses the banner's short wake-ups)."""
    total = 0
    tasks = "/proc/%d/task" % pid
    for task in os.listdir(tasks):
        try:
            total += int(open(os.path.join(tasks, task, "schedstat")).read().split()[0])
        except FileNotFoundError:  # a thread that has just ended
            pass
    return total / 1e9


def peak_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def run_once(watcher, name, idle):
    command, title = PROGRAMS[name]
    watcher.drain()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        startup = watcher.wait_mapped(title) - start
        if name != "minimal":  # past the welcome dialog, to the scrolling banner
            subprocess.run(["xdotool", "key", "Return"], check=True)
            watcher.wait_mapped("Octaro, V1.0")
        time.sleep(1.0)
        cpu = None
        if idle:
            before = cpu_seconds(process.pid)
            time.sleep(idle)
            cpu = (cpu_seconds(process.pid) - before) / idle * 100
        return startup, peak_kib(process.pid), cpu
    finally:
        process.terminate()
        process.wait()


def main():
    display = ":%d" % (150 + os.getpid() % 50)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = display
    os.environ.pop("QT_QPA_PLATFORM", None)
    time.sleep(1)
    try:
        watcher = MapWatcher()
        figures = {name: {"startup": [], "memory": [], "cpu": []} for name in PROGRAMS}
        for i in range(RUNS):
            for name in PROGRAMS:
                startup, memory, _ = run_once(watcher, name, 0)
                figures[name]["startup"].append(startup * 1000)
                figures[name]["memory"].append(memory / 1024)
        for name in PROGRAMS:
            figures[name]["cpu"].append(run_once(watcher, name, IDLE)[2])
        others = [name for name in PROGRAMS if name != "minimal"]
        print("%-22s %12s" % ("median", "minimal") + "".join("%12s %8s" % (name, "ratio") for name in others))
        for key, unit in (("startup", "ms"), ("memory", "MiB"), ("cpu", "% core")):
            m = statistics.median(figures["minimal"][key])
            row = "%-22s %12.3f" % ("%s (%s)" % (key, unit), m)
            for name in others:
                o = statistics.median(figures[name][key])
                row += "%12.3f %8s" % (o, "%.2f" % (o / m) if m else "-")
            print(row)
        print("runs: %d start-ups each; idle CPU over %.0f s" % (RUNS, IDLE))
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
