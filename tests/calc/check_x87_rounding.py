#!/usr/bin/env python3
"""Fails when the compiler itself emits an x87 instruction that rounds (by
the control word's precision or rounding) in the given targets: every such
operation of the engine must be one of its own volatile asm statements,
which keep their place between the setting and the restoring of the control
word. Each unit of the targets is compiled again to assembly, with the
build's own command (compile_commands.json), and read outside the inline asm
blocks (#APP ... #NO_APP).

usage: check_x87_rounding.py compile_commands.json TARGET...
"""
import json
import os
import re
import shlex
import subprocess
import sys

# What the precision control rounds (the four operations and the square
# root, on registers or on memory operands) and what the rounding control
# rounds besides (conversions to integers, to the nearest whole number, and
# stores to 32- or 64-bit memory). Loads, 80-bit stores, negation and
# comparisons are exact.
ROUNDING = re.compile(
    r"\s*(f(add|sub|subr|mul|div|divr)p?[sl]?|fi(add|sub|subr|mul|div|divr)[sl]?|fsqrt|frndint"
    r"|fistp?(s|l|ll)?|fstp?[sl])(\s|$)")
OPERATION = re.compile(r"\s*f(add|sub|mul|div)\s")


def assembly_command(entry):
    """The unit's compile command, writing assembly to stdout."""
    words = shlex.split(entry["command"])
    if os.path.basename(words[0]) == "ccache":
        words = words[1:]
    command = []
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word not in ("-c", "-MD", "-MMD"):
            command.append(word)
    return command + ["-S", "-o", "-"]


def target_of(entry):
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", entry["command"])
    return match.group(1) if match else None


def main():
    commands, targets = sys.argv[1], set(sys.argv[2:])
    with open(commands, encoding="utf-8") as f:
        units = [entry for entry in json.load(f) if target_of(entry) in targets]
    missing = targets - {target_of(entry) for entry in units}
    if missing:
        sys.exit("no units of %s in %s" % (", ".join(sorted(missing)), commands))
    faults = []
    own = 0
    for entry in units:
        assembly = subprocess.run(assembly_command(entry), cwd=entry["directory"], check=True, capture_output=True,
                                  text=True).stdout
        inside = False
        for line in assembly.splitlines():
            # The markers begin with the target's comment character: "#" on
            # ELF, "/" on Windows.
            if line.strip()[1:] == "APP":
                inside = True
            elif line.strip()[1:] == "NO_APP":
                inside = False
            elif inside:
                own += 1 if OPERATION.match(line) else 0
            elif ROUNDING.match(line):
                faults.append("%s: %s" % (entry["file"], line.strip()))
    if faults:
        print("x87 instructions that round, emitted by the compiler outside the engine's asm:")
        print("\n".join(faults))
        sys.exit(1)
    # The scan must see the engine's own operations, or it read nothing.
    if own == 0:
        sys.exit("no x87 operation of the engine's own asm found in %s" % ", ".join(sorted(targets)))
    print("%d units of %s: %d x87 operations, all in the engine's asm" % (len(units), ", ".join(sorted(targets)), own))


if __name__ == "__main__":
    main()
