#include "ui/set_levels.h"

#include <cmath>
#include <limits>

#include "calc/price_text.h"
#include "ui/editor_text.h"

namespace octaro {

namespace {

// Only for drawing: the nearest double, infinite beyond its range.
double Approximate(const TWorking& value) {
  if (!IsFinite(value)) return std::numeric_limits<double>::quiet_NaN();
  const TWorkingParts parts = SplitWorking(value);
  const double magnitude = std::ldexp(static_cast<double>(parts.Significand), parts.Exponent - 63);
  return parts.Negative ? -magnitude : magnitude;
}

}  // namespace

TSetLevels CalculateSetLevels(const TSetCalculation& calculation, const TLevelSet& set) {
  const char separator = calculation.Separator;
  std::vector<TWorking> values;
  CalculateSetValues(calculation.Input, RatioValues(set), separator, values);
  TSetLevels levels;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const TRatio& ratio = set.Ratios[i];
    levels.Levels.push_back({FromUtf8(RatioCaption(ratio, separator)), FromUtf8(WithSeparator(ratio.Text, separator)),
                             FromUtf8(ResultText(values[i], calculation.Precision, separator)),
                             Approximate(values[i])});
  }
  const TRangeInput& input = calculation.Input;
  levels.Low = Approximate(ParsePriceText(input.LowText, separator));
  levels.High = Approximate(ParsePriceText(input.HighText, separator));
  if (!input.StartText.empty()) levels.Start = Approximate(ParsePriceText(input.StartText, separator));
  return levels;
}

}  // namespace octaro
