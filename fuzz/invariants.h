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

// A result text is at least seven characters and reads back as a number.
inline void CheckResultText(const std::string& text, char separator) {
  Require(text.size() >= 7, "result text shorter than 7", text);
  try {
    ParsePriceText(text, separator);
  } catch (const EInvalidPriceText&) {
    Require(false, "result text does not read back", text);
  }
}

}  // namespace octaro::fuzz
