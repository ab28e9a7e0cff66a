// The working values the engine reads, written exactly, for a check by an
// independent reader (tests/model/mpfr_check.py).
//
//   working_values              each line of the standard input as a price
//                               text: "[-]0", "[-]0x<significand>p<exponent>"
//                               (significand * 2^(exponent - 63), the
//                               significand's top bit set), or "invalid"
//   working_values --constants  each level multiplier: "<text> <value>"
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/levels.h"
#include "calc/price_text.h"

namespace {

using namespace octaro;

std::string Exactly(const TWorking& value) {
  const TWorkingParts parts = SplitWorking(value);
  const char* sign = parts.Negative ? "-" : "";
  if (parts.Significand == 0) return std::string(sign) + "0";
  char text[64];
  std::snprintf(text, sizeof text, "%s0x%016" PRIx64 "p%d", sign, parts.Significand, parts.Exponent);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--constants") {
    for (std::size_t i = 0; i < kLevelCount; ++i)
      std::cout << kLevels[i].Multiplier << ' ' << Exactly(LevelMultipliers()[i]) << '\n';
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      try {
        std::cout << Exactly(ParsePriceText(line, '.')) << '\n';
      } catch (const EInvalidPriceText&) {
        std::cout << "invalid\n";
      }
    }
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}
