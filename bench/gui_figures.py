#!/usr/bin/env python3
"""Start-up time (to the first window mapped, and to the main window past the
welcome dialog), peak memory and idle CPU of Octaro against a minimal Qt
window, and of Octaro with a settings file of fifty instruments against
Octaro without one.

usage: bench/gui_figures.py BUILD_DIR [RUNS] [IDLE_SECONDS] [OTHER_OCTARO]
Runs the programs under a private Xvfb, alternating, and prints medians and
the ratio to the minimal window for each figure, and the ratio of fifty
instruments to none. OTHER_OCTARO, another build of the program (an earlier
commit, say), is measured in the same run. Every Octaro has a settings folder
of its own: empty, or with the fifty instruments.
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
# Each: the command, the title of its first window, the instruments in its
# settings file (None: no file).
PROGRAMS = {
    "octaro": ([os.path.join(BUILD, "app", "octaro")], "Welcome!", None),
    "octaro-50": ([os.path.join(BUILD, "app", "octaro")], "Welcome!", 50),
    "minimal": ([os.path.join(BUILD, "bench", "minimal_window"), *map(str, ui_geometry.client_size("capr01"))],
                "Minimal window", None),
}
if len(sys.argv) > 4:
    PROGRAMS["other"] = ([sys.argv[4]], "Welcome!", None)


def settings_home(folder, instruments):
    """A settings folder (XDG_CONFIG_HOME) with a file of that many
    instruments, as the window writes one, half with decimals and half with
    ticks; or none."""
    if instruments is not None:
        os.makedirs(os.path.join(folder, "octaro"))
        lines = ["[General]", "active=Instrument 1", "", "[instruments]"]
        for i in range(1, instruments + 1):
            lines += ["%d\\name=Instrument %d" % (i, i), "%d\\decimals=%d" % (i, i % 10) if i % 2 else
                      "%d\\tick=0.%s25" % (i, "0" * (i % 5))]
        lines.append("size=%d" % instruments)
        with open(os.path.join(folder, "octaro", "octaro.ini"), "w") as settings:
            settings.write("\n".join(lines) + "\n")
    return folder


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


def run_once(watcher, name, idle, homes):
    command, title, _ = PROGRAMS[name]
    watcher.drain()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, XDG_CONFIG_HOME=homes[name]))
    try:
        startup = watcher.wait_mapped(title) - start
        main_window = startup
        if name != "minimal":  # past the welcome dialog, to the scrolling banner
            subprocess.run(["xdotool", "key", "Return"], check=True)
            main_window = watcher.wait_mapped("Octaro, V1.0") - start
        time.sleep(1.0)
        cpu = None
        if idle:
            before = cpu_seconds(process.pid)
            time.sleep(idle)
            cpu = (cpu_seconds(process.pid) - before) / idle * 100
        return startup, main_window, peak_kib(process.pid), cpu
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
    folders = tempfile.TemporaryDirectory()
    homes = {name: settings_home(os.path.join(folders.name, name), instruments)
             for name, (_, _, instruments) in PROGRAMS.items()}
    try:
        watcher = MapWatcher()
        keys = (("startup", "ms"), ("main window", "ms"), ("memory", "MiB"), ("cpu", "% core"))
        figures = {name: {key: [] for key, _ in keys} for name in PROGRAMS}
        for i in range(RUNS):
            for name in PROGRAMS:
                startup, main_window, memory, _ = run_once(watcher, name, 0, homes)
                figures[name]["startup"].append(startup * 1000)
                figures[name]["main window"].append(main_window * 1000)
                figures[name]["memory"].append(memory / 1024)
        for name in PROGRAMS:
            figures[name]["cpu"].append(run_once(watcher, name, IDLE, homes)[3])
        others = [name for name in PROGRAMS if name != "minimal"]
        print("%-22s %12s" % ("median", "minimal") + "".join("%12s %8s" % (name, "ratio") for name in others) +
              "%12s" % "50/none")
        for key, unit in keys:
            median = {name: statistics.median(figures[name][key]) for name in PROGRAMS}
            m = median["minimal"]
            row = "%-22s %12.3f" % ("%s (%s)" % (key, unit), m)
            for name in others:
                row += "%12.3f %8s" % (median[name], "%.2f" % (median[name] / m) if m else "-")
            row += "%12s" % ("%.3f" % (median["octaro-50"] / median["octaro"]) if median["octaro"] else "-")
            print(row)
        print("runs: %d start-ups each; idle CPU over %.0f s" % (RUNS, IDLE))
    finally:
        xvfb.terminate()
        folders.cleanup()


if __name__ == "__main__":
    main()
