#pragma once
// A user's text as a message may show it: every character that a reader
// could not see, or that would act on a terminal, becomes an escape.
#include <string>
#include <string_view>

namespace octaro {

// Control bytes and bytes that are not UTF-8 become \xNN; C1 controls,
// every format character (direction marks, zero-width characters, the
// byte-order mark, prefixed number signs, tags), blanks other than the
// space, fillers, variation selectors, private use and noncharacters become
// \uXXXX or \UXXXXXXXX, as does a combining mark that would join the opening
// quote or an escape; the backslash becomes \\, so that the escapes stay
// unambiguous. The plain space and every visible character stay as they are.
// The tables come from the Unicode data (scripts/generate-character-tables.py).
std::string VisibleText(std::string_view text);

// The text between single quotes, as VisibleText shows it: how every message
// quotes what a user gave.
std::string Quoted(std::string_view text);

// A file's name as VisibleText shows it, but with each backslash as it is:
// on Windows it separates the folders, and a name doubled at each would not
// be the one the user knows.
std::string VisiblePath(std::string_view path);
std::string QuotedPath(std::string_view path);

}  // namespace octaro
