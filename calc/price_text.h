#pragma once
// Reading and writing price texts. The decimal separator is always passed in:
// the engine holds no locale state of its own.
#include <optional>
#include <string>
#include <string_view>

#include "calc/working.h"

namespace octaro {

// The number a price text writes, exactly: (-1)^Negative * Significant *
// 10^Power, where Significant holds the digits from the first non-zero one
// on (none for zero).
struct TDecimalText {
  bool Negative = false;
  std::string Significant;
  long Power = 0;
};

// What a price text may have around it: spaces, and no other blank.
inline constexpr std::string_view kPriceBlanks = " ";

// Blanks (kPriceBlanks) around an optional sign, digits with at most one
// separator, and an optional exponent whose digits are taken while it is
// below 500; nothing for any other text.
std::optional<TDecimalText> ReadDecimalText(std::string_view text, char separator);
// The same into `number` (its room reused); false for any other text.
bool ReadDecimalText(std::string_view text, char separator, TDecimalText& number);

// How many decimals a price text's value has: its digits after the
// separator but trailing zeros, the exponent counted ("1.50" 1, "15E-3" 3);
// 0 for a whole number and for a text that is not a price.
long DecimalsOf(std::string_view text, char separator);

// A price text's value, the working value nearest it; except that a text of up
// to 19 significant digits and a power of ten of 28 to 31 is its integer
// times (or divided by) the working value nearest that power, which can be
// one unit in the last place away. Throws
// EInvalidPriceText naming the text exactly as given.
TWorking ParsePriceText(std::string_view text, char separator);

// A number written with ".", as a message shows it with the separator in
// force.
std::string WithSeparator(std::string text, char separator);

// The most decimals a result text can have.
inline constexpr int kMaxDecimals = 9;

// Fixed point with 0 to kMaxDecimals decimals (scientific from 1E18 up), with
// no blank before or after it: the value's 18 significant digits cut at that
// many decimals, halves away from zero. Throws std::invalid_argument for a value
// that is not finite or other decimals.
std::string FormatResultText(const TWorking& value, int decimals, char separator);

// The longest result text: a sign, 18 digits, the separator and 9 decimals.
inline constexpr std::size_t kMaxResultTextLength = 29;

// FormatResultText's text, written from `out` on (room for
// kMaxResultTextLength characters); returns its end.
char* WriteResultText(char* out, const TWorking& value, int decimals, char separator);

// Whether a character can serve as the decimal separator: one printable
// ASCII character that is not a digit, blank, sign, E or e, so that texts
// read back unambiguously and print as one character everywhere.
bool IsUsableSeparator(char separator);

// The separator a system reports, as the engine may use it: '.' unless it is
// one character that IsUsableSeparator accepts.
char UsableSeparator(std::string_view reported);

}  // namespace octaro
