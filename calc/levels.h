#pragma once
// The range and the fourteen levels measured from a start price.
#include <array>
#include <string>

#include "calc/working.h"

namespace octaro {

enum class TDirection { Bull, Bear };

struct TRangeInput {
  std::string HighText;
  std::string LowText;
  std::string StartText;  // may be empty: the levels are then bare fractions
  TDirection Direction = TDirection::Bull;
  bool RoundPrices = true;  // whole numbers, else two decimals
};

inline constexpr std::size_t kLevelCount = 14;

struct TRangeOutput {
  std::string RangeText;
  std::array<std::string, kLevelCount> LevelTexts;
};

struct TLevel {
  const char* Caption;
  TWorking Multiplier;  // ignored where HasMultiplier is false
  bool HasMultiplier;
};

// The levels in display order. The thirds are the decimal factors 0.33333 and
// 0.66667, not 1/3 and 2/3; the 1/1 level is Start + Range, unmultiplied.
inline constexpr std::array<TLevel, kLevelCount> kLevels{{
    {"1/8 (12.5%):", 0.125L, true},
    {"1/4 (25%):", 0.25L, true},
    {"1/3 (33.3%):", 0.33333L, true},
    {"3/8 (37.5%):", 0.375L, true},
    {"1/2 (50%):", 0.5L, true},
    {"5/8 (62.5%):", 0.625L, true},
    {"2/3 (66.6%):", 0.66667L, true},
    {"3/4 (75%):", 0.75L, true},
    {"7/8 (87.5%):", 0.875L, true},
    {"1/1 (100%):", 0.0L, false},
    {"125%:", 1.25L, true},
    {"150%:", 1.5L, true},
    {"175%:", 1.75L, true},
    {"200%:", 2.0L, true},
}};
inline constexpr const char* kRangeCaption = "Range:";

// All fifteen texts, or one of EInvalidPriceText, EPriceOverflow and
// EHighNotAboveLow, whichever the steps meet first (low is read before high).
TRangeOutput CalculateLevels(const TRangeInput& input, char decimalSeparator);

}  // namespace octaro
