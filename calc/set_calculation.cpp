#include "calc/set_calculation.h"

#include <array>
#include <utility>

#include "calc/price_text.h"

namespace octaro {

TPreparedSet::TPreparedSet(TLevelSet set)
    : set_(std::move(set)), standard_(set_ == StandardLevelSet()), classic_(RatioValues(set_)) {
  decimal_.reserve(set_.Ratios.size());
  for (const TRatio& ratio : set_.Ratios) decimal_.push_back(DecimalRatio(ratio));
}

void CalculateSetTexts(const TRangeInput& input, const TPreparedSet& set, const TPrecision& precision,
                       TArithmetic arithmetic, char separator, TResultTexts& texts) {
  texts.Clear();
  if (arithmetic == TArithmetic::Decimal) {
    CalculateDecimalTexts(input, set.Set().From, set.DecimalRatios(), precision, separator, texts);
    return;
  }
  const TWorkingArithmetic working;
  const TRangeBase base = SetRangeBase(input, set.Set().From, separator);
  // All made before the first is written: a value written at once would be
  // read back from memory while the x87 unit is still storing it.
  const std::span<const TWorking> ratios = set.ClassicRatios();
  std::array<TWorking, kMaxRatios> levels;
  for (std::size_t i = 0; i < ratios.size(); ++i) levels[i] = LevelValue(base, ratios[i]);
  // A count of decimals written in place; a tick's multiple through a string.
  const auto* decimals = std::get_if<TDecimals>(&precision);
  std::string tickText;
  const auto write = [&](const TWorking& value) {
    if (decimals != nullptr) {
      texts.Commit(WriteResultText(texts.Room(kMaxResultTextLength), value, decimals->Count, separator));
      return;
    }
    tickText.clear();
    AppendResultText(tickText, value, precision, separator);
    texts.Add(tickText);
  };
  write(base.Range);
  for (std::size_t i = 0; i < ratios.size(); ++i) write(levels[i]);
}

std::string RatioText(const TRatio& ratio, TArithmetic arithmetic, char separator) {
  if (arithmetic == TArithmetic::Decimal && !ratio.Fraction.empty()) return ratio.Fraction;
  return WithSeparator(ratio.Text, separator);
}

std::vector<TLevelText> SetLevelTexts(const TLevelSet& set, TArithmetic arithmetic, const TResultTexts& texts,
                                      char separator) {
  std::vector<TLevelText> levels;
  levels.reserve(set.Ratios.size());
  for (std::size_t i = 0; i < set.Ratios.size(); ++i) {
    const TRatio& ratio = set.Ratios[i];
    levels.push_back({RatioCaption(ratio, separator), !ratio.Caption.empty(), RatioText(ratio, arithmetic, separator),
                      std::string(texts[i + 1])});
  }
  return levels;
}

}  // namespace octaro
