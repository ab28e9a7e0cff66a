#pragma once
// Reading and writing price texts. The decimal separator is always passed in:
// the engine holds no locale state of its own.
#include <string>
#include <string_view>

#include "calc/working.h"

namespace octaro {

// Blanks (spaces only) around an optional sign, digits with at most one
// separator, and an optional exponent. Throws EInvalidPriceText naming the
// text exactly as given.
TWorking ParsePriceText(std::string_view text, char separator);

// Fixed point with 0 or 2 decimals (scientific from 1E18 up), left-justified
// and padded with blanks to at least 7 characters. Throws
// std::invalid_argument for a value that is not finite or other decimals.
std::string FormatResultText(const TWorking& value, int decimals, char separator);

// Whether a character can serve as the decimal separator: one printable
// ASCII character that is not a digit, blank, sign, E or e, so that texts
// read back unambiguously and print as one character everywhere.
bool IsUsableSeparator(char separator);

}  // namespace octaro
