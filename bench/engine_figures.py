#!/usr/bin/env python3
"""The engine's figures beside the C library's snprintf("%.17Le") of the same
values, and whole octaro-levels --batch runs beside another build of it (an
earlier commit, say), all in one run.

usage: bench/engine_figures.py BUILD_DIR [ROUNDS] [OTHER_OCTARO_LEVELS]

engine_bench runs ROUNDS repetitions of every benchmark in random
interleaved order (Google Benchmark's own), and each figure is the median
CPU time of its repetitions. Then each program reads the batch benchmark's
rows (bench_rows), without and with ticks, ROUNDS times, the programs taking
turns; rows per second come from the median CPU time (user and system) of a
run, and the median wall time is shown beside it.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1]
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
OTHER = sys.argv[3] if len(sys.argv) > 3 else None


def engine_medians():
    out = subprocess.run(
        [os.path.join(BUILD, "bench", "engine_bench"), "--benchmark_format=json",
         "--benchmark_repetitions=%d" % ROUNDS, "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true"],
        check=True, stdout=subprocess.PIPE, text=True).stdout
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {b["run_name"]: b["cpu_time"] * scale[b["time_unit"]] for b in json.loads(out)["benchmarks"]
            if b.get("aggregate_name") == "median"}


def timed_run(program, rows):
    """(CPU seconds, wall seconds) of one batch run over the rows file."""
    with open(rows, "rb") as stdin:
        start = time.monotonic()
        child = subprocess.Popen([program, "--batch", "-", "--separator", "."], stdin=stdin,
                                 stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode not in (0, 1):  # 1: some rows fail, as some of these must
        sys.exit("%s exited with status %d" % (program, child.returncode))
    return usage.ru_utime + usage.ru_stime, wall


def batch_runs(programs, ticks):
    """Median (CPU, wall) seconds per program, the programs taking turns."""
    with tempfile.NamedTemporaryFile(suffix=".csv") as rows:
        subprocess.run([os.path.join(BUILD, "bench", "bench_rows")] + (["--ticks"] if ticks else []), check=True,
                       stdout=rows)
        rows.flush()
        times = {name: [] for name in programs}
        for _ in range(ROUNDS):
            for name, program in programs.items():
                times[name].append(timed_run(program, rows.name))
    return {name: (statistics.median(t[0] for t in runs), statistics.median(t[1] for t in runs))
            for name, runs in times.items()}


def main():
    m = engine_medians()
    one, fifteen = m["BM_Snprintf17Le"], m["BM_FifteenSnprintf17Le"]
    print("median CPU time of %d interleaved repetitions" % ROUNDS)
    print("%-28s %12.1f ns" % ("snprintf %.17Le, one", one))
    print("%-28s %12.1f ns" % ("snprintf %.17Le, fifteen", fifteen))
    print("%-28s %12.1f ns" % ("ParsePriceText", m["BM_ParsePriceText"]))
    for name, label in [("BM_FormatResultText/0", "FormatResultText, 0 dec."),
                        ("BM_FormatResultText/2", "FormatResultText, 2 dec.")] + [
                           ("BM_FormatTickText/%d" % i, "FormatTickText, " + tick)
                           for i, tick in enumerate(["0.25", "0.01", "0.0001", "0.03125"])]:
        print("%-28s %12.1f ns  %.3f x one %%.17Le" % (label, m[name], m[name] / one))
    calc = m["BM_CalculateLevels"]
    print("%-28s %12.1f ns  %.3f x fifteen %%.17Le" % ("CalculateLevels", calc, calc / fifteen))
    rows = 100000
    for arg, label in [(0, "rows"), (1, "rows with ticks")]:
        engine = rows / (m["BM_EngineRows100k/%d" % arg] / 1e9)
        batch = rows / (m["BM_Batch100k/%d" % arg] / 1e9)
        print("%-28s %12.0f rows/s, the engine alone %.0f rows/s: %.3f x" % ("RunBatch, " + label, batch, engine,
                                                                            batch / engine))

    programs = {"this build": os.path.join(BUILD, "cli", "octaro-levels")}
    if OTHER:
        programs["other"] = OTHER
    for ticks in (False, True):
        medians = batch_runs(programs, ticks)
        print("octaro-levels --batch, %d %s, median of %d runs:" % (rows, "rows with ticks" if ticks else "rows",
                                                                     ROUNDS))
        for name, (cpu, wall) in medians.items():
            print("  %-26s %12.0f rows/s (CPU %.3f s, wall %.3f s)" % (name, rows / cpu, cpu, wall))
        if OTHER:
            print("  %-26s %12.2f x" % ("this build / other", medians["other"][0] / medians["this build"][0]))


if __name__ == "__main__":
    main()
