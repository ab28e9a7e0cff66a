#!/usr/bin/env python3
"""Start-up time, peak memory and idle CPU of Octaro against a minimal Qt window.

usage: bench/gui_figures.py BUILD_DIR [RUNS] [IDLE_SECONDS]
Runs both programs under a private Xvfb, alternating, and prints medians and
the ratio Octaro / minimal window for each figure.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
IDLE = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
PROGRAMS = {
    "octaro": ([os.path.join(BUILD, "app", "octaro")], "Welcome!"),
    "minimal": ([os.path.join(BUILD, "bench", "minimal_window")], "Minimal window"),
}
TICKS = os.sysconf("SC_CLK_TCK")


def visible(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], capture_output=True)
    return found.returncode == 0 and found.stdout.strip()


def wait_visible(title, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if visible(title):
            return True
        time.sleep(0.002)
    raise RuntimeError("no window " + title)


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def run_once(name, idle):
    command, title = PROGRAMS[name]
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_visible(title)
        startup = time.monotonic() - start
        if name == "octaro":  # past the welcome dialog, to the scrolling banner
            subprocess.run(["xdotool", "key", "Return"], check=True)
            wait_visible("Octaro, V1.0")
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
        figures = {name: {"startup": [], "memory": [], "cpu": []} for name in PROGRAMS}
        for i in range(RUNS):
            for name in PROGRAMS:
                startup, memory, _ = run_once(name, 0)
                figures[name]["startup"].append(startup * 1000)
                figures[name]["memory"].append(memory / 1024)
        for name in PROGRAMS:
            figures[name]["cpu"].append(run_once(name, IDLE)[2])
        print("%-22s %12s %12s %8s" % ("median", "octaro", "minimal", "ratio"))
        for key, unit in (("startup", "ms"), ("memory", "MiB"), ("cpu", "% core")):
            o = statistics.median(figures["octaro"][key])
            m = statistics.median(figures["minimal"][key])
            ratio = "%8.2f" % (o / m) if m else "%8s" % "-"
            print("%-22s %12.2f %12.2f %s" % ("%s (%s)" % (key, unit), o, m, ratio))
        print("runs: %d start-ups each; idle CPU over %.0f s" % (RUNS, IDLE))
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
