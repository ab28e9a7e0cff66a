"""Writes the character tables that calc/visible_text.cpp includes, from the
Unicode Character Database as Debian's unicode-data package installs it:

  calc/invisible_characters.inc  what a message escapes wherever it stands:
      the categories Cc (beyond ASCII, whose controls are escaped byte by
      byte), Cf, Zs (but the space), Zl, Zp and Co, the default-ignorable
      code points (fillers, variation selectors, tags), the noncharacters,
      and the braille blank, which draws as a blank although the data calls
      it a symbol.
  calc/combining_marks.inc  the categories Mn, Mc and Me, escaped only where
      they would join the opening quote or an escape.

usage: python3 scripts/generate-character-tables.py [UCD_FOLDER]
  UCD_FOLDER: /usr/share/unicode by default (apt install unicode-data).
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CALC = os.path.join(HERE, "..", "calc")
BRAILLE_BLANK = 0x2800


def categories(ucd):
    """The general category of every code point that UnicodeData.txt lists, ranges unfolded."""
    found = {}
    first = None
    with open(os.path.join(ucd, "UnicodeData.txt"), encoding="utf-8") as data:
        for line in data:
            fields = line.split(";")
            code, name, category = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                first = code
                continue
            for c in range(first if name.endswith(", Last>") else code, code + 1):
                found[c] = category
            first = None
    return found


def with_property(ucd, file_name, wanted):
    """The code points that a property file gives the binary property `wanted`, and the file's Unicode version."""
    points = set()
    path = os.path.join(ucd, file_name)
    with open(path, encoding="utf-8") as data:
        version = re.search(r"-(\d+\.\d+\.\d+)\.txt", data.readline()).group(1)
        for line in data:
            fields = [f.strip() for f in line.split("#")[0].split(";")]
            if len(fields) < 2 or fields[1] != wanted:
                continue
            first, _, last = fields[0].partition("..")
            points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points, version


def ranges(points):
    merged = []
    for c in sorted(points):
        if merged and merged[-1][1] == c - 1:
            merged[-1][1] = c
        else:
            merged.append([c, c])
    return merged


def write(file_name, description, version, points):
    entries = ["{0x%04X, 0x%04X}" % (first, last) for first, last in ranges(points)]
    with open(os.path.join(CALC, file_name), "w", encoding="ascii") as out:
        out.write("// %s (Unicode %s), as ranges;\n" % (description, version))
        out.write("// made by scripts/generate-character-tables.py.\n")
        for i in range(0, len(entries), 6):
            out.write("    " + ", ".join(entries[i:i + 6]) + ",\n")


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    category = categories(ucd)
    ignorable, version = with_property(ucd, "DerivedCoreProperties.txt", "Default_Ignorable_Code_Point")
    noncharacters, prop_version = with_property(ucd, "PropList.txt", "Noncharacter_Code_Point")
    assert prop_version == version, "the files come from different Unicode versions"

    invisible = {c for c, cat in category.items() if cat in ("Cc", "Cf", "Zs", "Zl", "Zp", "Co") and c >= 0x80}
    invisible |= ignorable | noncharacters | {BRAILLE_BLANK}
    write("invisible_characters.inc",
          "Invisible characters: Cc beyond ASCII, Cf, Zs but the space, Zl, Zp, Co, the default-ignorable code "
          "points,\n// the noncharacters and the braille blank", version, invisible)
    marks = {c for c, cat in category.items() if cat in ("Mn", "Mc", "Me")}
    write("combining_marks.inc", "Combining marks: categories Mn, Mc and Me", version, marks)


if __name__ == "__main__":
    main()
