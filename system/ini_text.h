#pragma once
// The INI format as Qt's QSettings reads and writes it, without Qt: its
// logical lines, sections, escaped keys and quoted, escaped values. The
// settings file is read and written with it.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace octaro::system {

// A value of the file: the text it stands for, and the value as the file
// writes it, to be written back as it was (closed where the file left a
// quote open at its end, so that it cannot take in the lines after it).
struct TIniValue {
  std::string Text;
  bool IsText = true;  // false for a list or a typed value (@Variant(...))
  std::string Written;
};

struct TIniFile {
  // Every key with its group ("instruments/1/name"; keys of the [General]
  // section have none); a later key wins.
  std::map<std::string, TIniValue, std::less<>> Values;
  // The lines, counted from 1, that are neither a [section], a key=value, a
  // comment nor blank, and the lines of a section whose "]" is missing.
  std::vector<std::size_t> BadLines;
  bool AnyGoodLine = false;
  // Whether the file holds what a file written from Values would not: a
  // comment, or a key given more than once.
  bool Comments = false;
};

TIniFile ParseIni(std::string_view data);

// A key as QSettings writes it: "/" as "\", and every character but ASCII
// letters, digits, "_", "-" and "." as %XX (up to U+00FF) or %UXXXX.
std::string IniKey(std::string_view key);

// A text value as QSettings writes it: "@" doubled at its start, the escapes
// of C for control characters, quotes and backslashes, and quoted where it
// holds ";", "," or "=" or begins or ends with a blank.
std::string IniValue(std::string_view text);

// The [section] line of a group, as QSettings writes it: "[General]" for
// none, "[%General]" for a group of that name.
std::string IniSection(std::string_view group);

}  // namespace octaro::system
