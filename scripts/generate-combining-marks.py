"""Writes calc/combining_marks.inc: the code points of the Unicode categories
Mn, Mc and Me (combining marks), merged into ranges, from the Unicode data
of this Python's unicodedata module.

usage: python3 scripts/generate-combining-marks.py > calc/combining_marks.inc
"""
import unicodedata

ranges = []
for c in range(0x110000):
    if unicodedata.category(chr(c)) in ("Mn", "Mc", "Me"):
        if ranges and ranges[-1][1] == c - 1:
            ranges[-1][1] = c
        else:
            ranges.append([c, c])

print("// Combining marks (Unicode %s, categories Mn, Mc and Me), as ranges;" % unicodedata.unidata_version)
print("// made by scripts/generate-combining-marks.py.")
entries = ["{0x%04X, 0x%04X}" % (first, last) for first, last in ranges]
for i in range(0, len(entries), 6):
    print("    " + ", ".join(entries[i:i + 6]) + ",")
