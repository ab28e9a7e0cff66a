#!/usr/bin/env python3
"""The engine's figures beside the C library's snprintf("%.17Le") of the same
values, in both arithmetics, and whole octaro-levels --batch runs (this
build's in each arithmetic) beside another build of it (an earlier commit,
say), all in one run.

usage: bench/engine_figures.py BUILD_DIR [ROUNDS] [OTHER_OCTARO_LEVELS]

Each of ROUNDS (25) rounds runs every benchmark of engine_bench once, in a
random order, and then octaro-levels --batch of each program on the batch
benchmark's rows (bench_rows), without and with ticks, the programs taking
turns. A figure is the median of its rounds' CPU times, and a ratio the
median of its rounds' ratios: on a machine that others share, the load
changes from round to round, and the two sides of a ratio, timed close
together, share it.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

BUILD = sys.argv[1]
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 25
OTHER = sys.argv[3] if len(sys.argv) > 3 else None
ROWS = 100000
SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def engine_round():
    """CPU nanoseconds per iteration of each benchmark, one run of each."""
    out = subprocess.run(
        [os.path.join(BUILD, "bench", "engine_bench"), "--benchmark_format=json", "--benchmark_min_time=0.05",
         "--benchmark_enable_random_interleaving=true"],
        check=True, stdout=subprocess.PIPE, text=True).stdout
    return {b["run_name"]: b["cpu_time"] * SCALE[b["time_unit"]] for b in json.loads(out)["benchmarks"]}


def batch_cpu(command, rows):
    """CPU seconds (user and system) of one batch run over the rows file."""
    program, *options = command
    with open(rows, "rb") as stdin:
        child = subprocess.Popen([program, "--batch", "-", "--separator", "."] + options, stdin=stdin,
                                 stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # 1: some rows fail, as some of these must
        sys.exit("%s exited with status %d" % (program, os.waitstatus_to_exitcode(status)))
    return usage.ru_utime + usage.ru_stime


def median_of(rounds, figure):
    return statistics.median(figure(r) for r in rounds)


def main():
    this = os.path.join(BUILD, "cli", "octaro-levels")
    programs = {"this build": [this], "this build, classic": [this, "--arithmetic", "classic"],
                "this build, decimal": [this, "--arithmetic", "decimal"]}
    if OTHER:
        programs["other"] = [OTHER]
    rounds = []
    with tempfile.TemporaryDirectory() as work:
        rows = {}
        for ticks in (False, True):
            rows[ticks] = os.path.join(work, "ticks.csv" if ticks else "rows.csv")
            with open(rows[ticks], "wb") as out:
                subprocess.run([os.path.join(BUILD, "bench", "bench_rows")] + (["--ticks"] if ticks else []),
                               check=True, stdout=out)
        for i in range(ROUNDS):
            r = engine_round()
            order = list(programs.items())[::1 if i % 2 == 0 else -1]
            for ticks in (False, True):
                for name, program in order:
                    r[(name, ticks)] = batch_cpu(program, rows[ticks])
            rounds.append(r)

    print("medians of %d rounds (CPU time)" % ROUNDS)
    print("%-30s %10.1f ns" % ("snprintf %.17Le, one", median_of(rounds, lambda r: r["BM_Snprintf17Le"])))
    print("%-30s %10.1f ns" % ("snprintf %.17Le, fifteen", median_of(rounds, lambda r: r["BM_FifteenSnprintf17Le"])))
    print("%-30s %10.1f ns" % ("ParsePriceText", median_of(rounds, lambda r: r["BM_ParsePriceText"])))
    against_one = [("BM_FormatResultText/0", "FormatResultText, 0 dec."),
                   ("BM_FormatResultText/2", "FormatResultText, 2 dec.")] + [
                      ("BM_FormatTickText/%d" % i, "FormatTickText, " + tick)
                      for i, tick in enumerate(["0.25", "0.01", "0.0001", "0.03125"])]
    for name, label in against_one:
        print("%-30s %10.1f ns  %.3f x one %%.17Le" % (
            label, median_of(rounds, lambda r: r[name]), median_of(rounds, lambda r: r[name] / r["BM_Snprintf17Le"])))
    for arg, label in [(0, "CalculateLevels, classic"), (1, "CalculateLevels, decimal")]:
        name = "BM_CalculateLevels/%d" % arg
        print("%-30s %10.1f ns  %.3f x fifteen %%.17Le" % (
            label, median_of(rounds, lambda r: r[name]),
            median_of(rounds, lambda r: r[name] / r["BM_FifteenSnprintf17Le"])))
    for arg, label in [(0, "rows"), (1, "rows with ticks")]:
        # Each row in the arithmetic it asks for, as the engine alone does.
        batch, engine = "BM_Batch100k/%d/2" % arg, "BM_EngineRows100k/%d" % arg
        print("%-30s %10.0f rows/s, the engine alone %.0f rows/s: %.3f x" % (
            "RunBatch, " + label, median_of(rounds, lambda r: ROWS / r[batch] * 1e9),
            median_of(rounds, lambda r: ROWS / r[engine] * 1e9), median_of(rounds, lambda r: r[engine] / r[batch])))
        classic, decimal = "BM_Batch100k/%d/0" % arg, "BM_Batch100k/%d/1" % arg
        print("%-30s %10.0f rows/s classic, %.0f rows/s decimal: %.3f x" % (
            "RunBatch, " + label, median_of(rounds, lambda r: ROWS / r[classic] * 1e9),
            median_of(rounds, lambda r: ROWS / r[decimal] * 1e9), median_of(rounds, lambda r: r[classic] / r[decimal])))
    # Pivot points beside the fourteen levels of the same rows in the decimal arithmetic, theirs.
    for arg, label in [(0, "sessions"), (1, "sessions with ticks")]:
        print("RunBatch --pivots, %s, beside the fourteen levels (decimal):" % label)
        levels = "BM_Batch100k/%d/1" % arg
        for kind, name in enumerate(["classic", "woodie", "camarilla", "fibonacci", "demark"]):
            pivots = "BM_Batch100kPivots/%d/%d" % (arg, kind)
            print("  %-28s %10.0f rows/s, %.3f x the levels' %.0f rows/s" % (
                name, median_of(rounds, lambda r: ROWS / r[pivots] * 1e9),
                median_of(rounds, lambda r: r[levels] / r[pivots]), median_of(rounds, lambda r: ROWS / r[levels] * 1e9)))
    print("%-30s %10.0f rows/s, with 14 ratios %.0f rows/s: %.3f x" % (
        "RunBatch, a 64-ratio set", median_of(rounds, lambda r: ROWS / r["BM_Batch100kWithASet/64"] * 1e9),
        median_of(rounds, lambda r: ROWS / r["BM_Batch100kWithASet/14"] * 1e9),
        median_of(rounds, lambda r: r["BM_Batch100kWithASet/14"] / r["BM_Batch100kWithASet/64"])))
    for ticks in (False, True):
        print("octaro-levels --batch, %d %s:" % (ROWS, "rows with ticks" if ticks else "rows"))
        for name in programs:
            print("  %-28s %10.0f rows/s" % (name, median_of(rounds, lambda r: ROWS / r[(name, ticks)])))
        if OTHER:
            for name in [n for n in programs if n != "other"]:
                print("  %-28s %10.2f x" % (name + " / other", median_of(
                    rounds, lambda r: r[("other", ticks)] / r[(name, ticks)])))


if __name__ == "__main__":
    main()
