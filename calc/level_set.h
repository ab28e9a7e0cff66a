#pragma once
// Level sets: an ordered list of ratios of the range, each measured from the
// start price as the fourteen standard levels are (Fibonacci retracements,
// extensions, a trader's own ratios).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/levels.h"
#include "calc/working.h"

namespace octaro {

struct TRatio {
  std::string Text;     // a decimal text with "." as its separator: "0.618", "-0.5", "1E-3"
  std::string Caption;  // the trader's name for it; empty: the percentage DefaultRatioCaption writes
  friend bool operator==(const TRatio&, const TRatio&) = default;
};

struct TLevelSet {
  std::string Name;
  std::vector<TRatio> Ratios;
  friend bool operator==(const TLevelSet&, const TLevelSet&) = default;
};

inline constexpr std::size_t kMaxRatios = 64;
inline constexpr int kMaxRatioDigits = 18;
inline constexpr int kMaxRatioMagnitude = 1000;

// Why a text names no ratio, in the order they are looked for.
enum class TRatioFault {
  NotANumber,     // not a price text
  TooManyDigits,  // more than kMaxRatioDigits from the first to the last non-zero digit
  OutOfRange,     // below -kMaxRatioMagnitude or above kMaxRatioMagnitude
};

// A ratio as the engine keeps it: its text with "." (blanks around it
// dropped) and the working value nearest that text.
struct TParsedRatio {
  std::string Text;
  TWorking Value = 0;
};

// A ratio text as a price text is written, with the separator in force.
std::variant<TParsedRatio, TRatioFault> ParseRatio(std::string_view text, char separator);

// What is wrong with `text` as a ratio, for a message that calls it `name`.
std::string RatioFaultText(TRatioFault fault, std::string_view name, std::string_view text, char separator);

// What is wrong with a set of `count` ratios; empty when it may be used.
std::string RatioCountFault(std::size_t count);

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
// std::invalid_argument for a set that ParseRatio or RatioCountFault refuses.
std::vector<TWorking> RatioValues(const TLevelSet& set);

// Range x ratio + start for each ratio, into `levels` (resized to match), with
// the range and start the standard levels use; the range as the standard
// levels show it is returned. Throws as CalculateLevelValues.
TWorking CalculateSetValues(const TRangeInput& input, std::span<const TWorking> ratios, char decimalSeparator,
                            std::vector<TWorking>& levels);

}  // namespace octaro
