#include "calc/levels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "calc/decimal_levels.h"
#include "calc/errors.h"
#include "calc/price.h"
#include "calc/price_text.h"
#include "calc/ratios.h"

namespace octaro {

// Read from their texts as any ratio is read, never through a narrower type.
const std::array<TWorking, kLevelCount>& LevelMultipliers() {
  static const auto multipliers = [] {
    const std::vector<TWorking> ratios = RatioValues(StandardLevelSet());
    std::array<TWorking, kLevelCount> values{};
    std::copy(ratios.begin(), ratios.end(), values.begin());
    return values;
  }();
  return multipliers;
}

TRangeBase CalculateRangeBase(const TRangeInput& input, char decimalSeparator) {
  const TWorkingArithmetic arithmetic;
  const auto readPrice = [&](const std::string& text) { return RoundToPrice(ParsePriceText(text, decimalSeparator)); };
  TWorking start = 0;
  const TWorking low = readPrice(input.LowText);
  const TWorking high = readPrice(input.HighText);
  // Stored before the comparison below, so an oversized difference overflows
  // even when high is under low.
  const TWorking stored = RoundToPrice(high - low);
  TWorking measure = stored;
  const bool hasStart = !input.StartText.empty();
  if (hasStart) start = readPrice(input.StartText);
  if (hasStart && input.Direction == TDirection::Bear) measure = RoundToPrice(TWorking(0) - measure);
  if (!(high > low)) throw EHighNotAboveLow();
  // The range shown is taken afresh from the two prices, so it is positive in
  // both directions.
  return {high - low, measure, start, high, low, stored};
}

TRangeValues CalculateLevelValues(const TRangeInput& input, char decimalSeparator) {
  const TWorkingArithmetic arithmetic;
  const TRangeBase base = CalculateRangeBase(input, decimalSeparator);
  TRangeValues values;
  values.Range = base.Range;
  const auto& multipliers = LevelMultipliers();
  for (std::size_t i = 0; i < kLevelCount; ++i) values.Levels[i] = LevelValue(base, multipliers[i]);
  return values;
}

namespace {

// Each text made in its place, not made and then copied.
template <std::size_t... I>
TRangeOutput FormatInPlace(const TRangeValues& values, const TPrecision& precision, char separator,
                           std::index_sequence<I...>) {
  return {ResultText(values.Range, precision, separator), {ResultText(values.Levels[I], precision, separator)...}};
}

}  // namespace

TRangeOutput FormatLevels(const TRangeValues& values, const TPrecision& precision, char decimalSeparator) {
  return FormatInPlace(values, precision, decimalSeparator, std::make_index_sequence<kLevelCount>());
}

TRangeOutput CalculateLevels(const TRangeInput& input, const TPrecision& precision, char decimalSeparator) {
  return FormatLevels(CalculateLevelValues(input, decimalSeparator), precision, decimalSeparator);
}

TRangeOutput CalculateLevels(const TRangeInput& input, const TPrecision& precision, TArithmetic arithmetic,
                             char decimalSeparator) {
  if (arithmetic == TArithmetic::Classic) return CalculateLevels(input, precision, decimalSeparator);
  static const auto ratios = [] {
    std::array<TDecimalRatio, kLevelCount> exact;
    std::transform(StandardLevelSet().Ratios.begin(), StandardLevelSet().Ratios.end(), exact.begin(), DecimalRatio);
    return exact;
  }();
  TResultTexts texts;
  CalculateDecimalTexts(input, TMeasuredFrom::Start, ratios, precision, decimalSeparator, texts);
  TRangeOutput output;
  // Appended to the empty strings: the shortest road into them.
  output.RangeText.append(texts[0]);
  for (std::size_t i = 0; i < kLevelCount; ++i) output.LevelTexts[i].append(texts[i + 1]);
  return output;
}

}  // namespace octaro
