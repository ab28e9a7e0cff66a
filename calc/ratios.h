#pragma once
// Level sets: an ordered list of ratios of the range (the fourteen standard
// levels, Fibonacci retracements and extensions, a trader's own ratios), each
// measured from the start of the move or back from its end.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/levels.h"
#include "calc/parsed.h"
#include "calc/working.h"

namespace octaro {

struct TRatio {
  std::string Text;     // a decimal text with "." as its separator: "0.618", "-0.5", "1E-3"
  std::string Caption;  // the trader's name for it; empty: the percentage DefaultRatioCaption writes
  // The exact ratio the decimal arithmetic takes instead of Text, as
  // "numerator/denominator": the ladder's thirds, "1/3" where the classic
  // arithmetic takes 0.33333. Empty for every other ratio.
  std::string Fraction{};
  friend bool operator==(const TRatio&, const TRatio&) = default;
};

// Where a set's levels are measured from. The start of the move: Bull counts
// up from the start price, Bear down from it (the fourteen levels,
// extensions, projections). Its end: Bull counts down from the high, Bear up
// from the low, whatever the start price (retracements, as every chart
// measures them).
enum class TMeasuredFrom { Start, End };

struct TLevelSet {
  std::string Name;
  std::vector<TRatio> Ratios;
  TMeasuredFrom From = TMeasuredFrom::Start;
  friend bool operator==(const TLevelSet&, const TLevelSet&) = default;
};

inline constexpr std::size_t kMaxRatios = 64;
inline constexpr int kMaxRatioDigits = 18;
inline constexpr int kMaxRatioMagnitude = 1000;

// A ratio as the engine keeps it: its text with "." (blanks around it
// dropped) and the working value nearest that text.
struct TParsedRatio {
  std::string Text;
  TWorking Value = 0;
};

// A ratio text as a price text is written, with the separator in force;
// the faults are TFault's Ratio ones.
TParsed<TParsedRatio> ParseRatio(std::string_view text, char separator);

// The ratio a kept text (with ".") names. Throws std::invalid_argument for a
// text ParseRatio refuses.
TParsedRatio ValidRatio(std::string_view text);

// The count of a set's ratios, where a set may have so many: 1 to
// kMaxRatios.
TParsed<std::size_t> RatioCount(std::size_t count);

// The ratio as a percentage, exactly as its text writes it: "0.236" gives
// "23.6%", "-0.5" gives "-50%", "1E-3" gives "0.1%". `text` must be one that
// ParseRatio accepts with ".".
std::string DefaultRatioCaption(std::string_view text, char separator);

// The caption a level shows: the trader's name, else the percentage.
std::string RatioCaption(const TRatio& ratio, char separator);

// "Standard" (the fourteen levels, with their captions), "Fibonacci
// retracements" and "Fibonacci extensions", in that order.
const std::vector<TLevelSet>& BuiltInLevelSets();
const TLevelSet& StandardLevelSet();

// The working values of a set's ratios, in order. Throws
// std::invalid_argument for a set that ParseRatio or RatioCount refuses.
std::vector<TWorking> RatioValues(const TLevelSet& set);

// In the classic arithmetic, what a set's levels are measured with: from the
// start of the move, the standard levels' range base; from its end, the high
// (Bull) or the low (Bear) as the start and the stored range counted back as
// the measure. Throws as CalculateLevelValues.
TRangeBase SetRangeBase(const TRangeInput& input, TMeasuredFrom from, char decimalSeparator);

// LevelValue for each ratio, into `levels` (resized to match), with
// SetRangeBase; the range as the standard levels show it is returned.
TWorking CalculateSetValues(const TRangeInput& input, TMeasuredFrom from, std::span<const TWorking> ratios,
                            char decimalSeparator, std::vector<TWorking>& levels);

}  // namespace octaro
