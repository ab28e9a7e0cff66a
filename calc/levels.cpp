#include "calc/levels.h"

#include <utility>

#include "calc/errors.h"
#include "calc/price.h"
#include "calc/price_text.h"

namespace octaro {

// Read from their texts as a typed price is read, never through a narrower
// type.
const std::array<TWorking, kLevelCount>& LevelMultipliers() {
  static const auto multipliers = [] {
    std::array<TWorking, kLevelCount> values{};
    for (std::size_t i = 0; i < kLevelCount; ++i)
      if (kLevels[i].Multiplier != nullptr) values[i] = ParsePriceText(kLevels[i].Multiplier, '.');
    return values;
  }();
  return multipliers;
}

TRangeValues CalculateLevelValues(const TRangeInput& input, char decimalSeparator) {
  const TWorkingArithmetic arithmetic;
  const auto readPrice = [&](const std::string& text) { return RoundToPrice(ParsePriceText(text, decimalSeparator)); };
  TWorking start = 0;
  const TWorking low = readPrice(input.LowText);
  const TWorking high = readPrice(input.HighText);
  // Stored before the comparison below, so an oversized difference overflows
  // even when high is under low.
  TWorking range = RoundToPrice(high - low);
  const bool hasStart = !input.StartText.empty();
  if (hasStart) start = readPrice(input.StartText);
  if (hasStart && input.Direction == TDirection::Bear) range = RoundToPrice(TWorking(0) - range);
  if (!(high > low)) throw EHighNotAboveLow();

  TRangeValues values;
  // Taken afresh from the two prices, so it is positive in both directions.
  values.Range = high - low;
  const auto& multipliers = LevelMultipliers();
  for (std::size_t i = 0; i < kLevelCount; ++i) {
    TWorking offset = range;
    if (kLevels[i].Multiplier != nullptr) offset = range * multipliers[i];
    values.Levels[i] = offset + start;
  }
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

}  // namespace octaro
