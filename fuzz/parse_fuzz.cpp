// Any text: reading never crashes, fails only with EInvalidPriceText, and a
// value read formats to a text that reads back to the same formatted text.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "calc/visible_text.h"
#include "fuzz/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) ? ',' : '.';
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  octaro::TWorking value = 0;
  try {
    value = octaro::ParsePriceText(text, separator);
  } catch (const octaro::EInvalidPriceText& error) {
    const std::string message = octaro::Quoted(text) + " is not a valid floating point value";
    octaro::fuzz::Require(error.what() == message, "message does not quote the whole text", text);
    octaro::fuzz::Require(error.Text() == text, "the error does not keep the text", text);
    return 0;
  }
  octaro::fuzz::Require(octaro::IsFinite(value), "read a value that is not finite", text);
  for (const int decimals : {0, 2}) {
    const std::string formatted = octaro::FormatResultText(value, decimals, separator);
    octaro::fuzz::CheckResultText(formatted, separator);
    const octaro::TWorking reread = octaro::ParsePriceText(formatted, separator);
    const std::string again = octaro::FormatResultText(reread, decimals, separator);
    // Texts with more than 17 digits may move by one in the last digit, and
    // "-0" (a small negative shown with its sign) reads back as plain zero.
    if (std::fabs(static_cast<long double>(value)) < 1E15L && reread != 0)
      octaro::fuzz::Require(again == formatted, "format is not stable", formatted + " " + again);
  }
  return 0;
}
