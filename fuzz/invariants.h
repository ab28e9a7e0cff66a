#pragma once
// Checks shared by the fuzz targets: a broken invariant aborts, which
// libFuzzer reports as a crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/errors.h"
#include "calc/price_text.h"

namespace octaro::fuzz {

inline void Require(bool condition, const char* what, const std::string& detail) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s [%s]\n", what, detail.c_str());
  std::abort();
}

// A result text is bare: not empty, and no blank before, in or after it.
inline void CheckBare(const std::string& text) {
  Require(!text.empty() && text.find(' ') == std::string::npos, "result text empty or with a blank", text);
}

// A result text is bare and reads back as a number.
inline void CheckResultText(const std::string& text, char separator) {
  CheckBare(text);
  try {
    ParsePriceText(text, separator);
  } catch (const EInvalidPriceText&) {
    Require(false, "result text does not read back", text);
  }
}

}  // namespace octaro::fuzz
