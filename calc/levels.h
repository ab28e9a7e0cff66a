#pragma once
// The range and the fourteen levels measured from a start price.
#include <array>
#include <string>
#include <string_view>

#include "calc/arithmetic.h"
#include "calc/precision.h"
#include "calc/working.h"

namespace octaro {

enum class TDirection { Bull, Bear };

struct TRangeInput {
  std::string HighText;
  std::string LowText;
  std::string StartText;  // may be empty: the levels are then bare fractions
  TDirection Direction = TDirection::Bull;
  friend bool operator==(const TRangeInput&, const TRangeInput&) = default;
};

inline constexpr std::size_t kLevelCount = 14;

struct TRangeOutput {
  std::string RangeText;
  std::array<std::string, kLevelCount> LevelTexts;
};

struct TLevel {
  const char* Caption;
  const char* Multiplier;     // a decimal text: the classic arithmetic's factor
  const char* Fraction = "";  // the decimal arithmetic's, where it differs
};

// The levels in display order. In the classic arithmetic the thirds are the
// decimal factors 0.33333 and 0.66667; in the decimal one they are 1/3 and
// 2/3, as their captions say. The 1/1 level is Start + Range (times 1,
// exactly).
inline constexpr std::array<TLevel, kLevelCount> kLevels{{
    {"1/8 (12.5%):", "0.125"},
    {"1/4 (25%):", "0.25"},
    {"1/3 (33.3%):", "0.33333", "1/3"},
    {"3/8 (37.5%):", "0.375"},
    {"1/2 (50%):", "0.5"},
    {"5/8 (62.5%):", "0.625"},
    {"2/3 (66.6%):", "0.66667", "2/3"},
    {"3/4 (75%):", "0.75"},
    {"7/8 (87.5%):", "0.875"},
    {"1/1 (100%):", "1"},
    {"125%:", "1.25"},
    {"150%:", "1.5"},
    {"175%:", "1.75"},
    {"200%:", "2"},
}};
inline constexpr const char* kRangeCaption = "Range:";

// The fifteen captions as the window and the command show them: the
// range's, then the levels'.
inline constexpr std::array<const char*, kLevelCount + 1> kResultCaptions = [] {
  std::array<const char*, kLevelCount + 1> captions{kRangeCaption};
  for (std::size_t i = 0; i < kLevelCount; ++i) captions[i + 1] = kLevels[i].Caption;
  return captions;
}();

// A caption as the name of its value, without the colon: "1/8 (12.5%)".
constexpr std::string_view CaptionName(std::string_view caption) {
  return caption.ends_with(':') ? caption.substr(0, caption.size() - 1) : caption;
}

// The multipliers of kLevels as working values, each the one nearest its
// text.
const std::array<TWorking, kLevelCount>& LevelMultipliers();

// What every level is measured with, from steps that the standard levels and
// every level set share: the range as shown (high - low), the range a level
// multiplies (negative for Bear from a start price) and the start price (zero
// without one); and the high, the low and the range as stored, for levels
// measured from the end of the move. Throws as CalculateLevelValues.
struct TRangeBase {
  TWorking Range;
  TWorking Measure;
  TWorking Start;
  TWorking High;
  TWorking Low;
  TWorking StoredRange;
};
TRangeBase CalculateRangeBase(const TRangeInput& input, char decimalSeparator);

// Measure x ratio, rounded, then + Start, rounded: one level.
inline TWorking LevelValue(const TRangeBase& base, const TWorking& ratio) {
  const TWorking offset = base.Measure * ratio;
  return offset + base.Start;
}

// The range and the levels as working values, before they are written.
struct TRangeValues {
  TWorking Range;
  std::array<TWorking, kLevelCount> Levels;
};

// All fifteen values, or one of EInvalidPriceText, EPriceOverflow and
// EHighNotAboveLow, whichever the steps meet first (low is read before high).
TRangeValues CalculateLevelValues(const TRangeInput& input, char decimalSeparator);

// The fifteen values written as ResultText writes them; cannot fail.
TRangeOutput FormatLevels(const TRangeValues& values, const TPrecision& precision, char decimalSeparator);

// All fifteen texts by the precision, or the first error as
// CalculateLevelValues: in the classic arithmetic.
TRangeOutput CalculateLevels(const TRangeInput& input, const TPrecision& precision, char decimalSeparator);

// The same in either arithmetic.
TRangeOutput CalculateLevels(const TRangeInput& input, const TPrecision& precision, TArithmetic arithmetic,
                             char decimalSeparator);

}  // namespace octaro
