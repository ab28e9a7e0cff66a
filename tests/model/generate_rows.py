"""Writes the generated batch rows that check_levels.py uses, as CSV, to stdout.

usage: generate_rows.py COUNT [SEED]
"""
import csv
import sys

from check_levels import generate


def main():
    count = int(sys.argv[1])
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261215
    csv.writer(sys.stdout, lineterminator="\n").writerows(generate(count, seed))


if __name__ == "__main__":
    main()
