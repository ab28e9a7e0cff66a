#include "calc/ratios.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

#include "calc/price_text.h"
#include "calc/trimmed.h"
#include "calc/visible_text.h"

namespace octaro {

namespace {

// The number a valid ratio text writes, as its significant digits (neither
// leading nor trailing zeros) times a power of ten.
struct TRatioDigits {
  bool Negative = false;
  std::string Digits;  // empty for zero
  long Power = 0;
};

std::optional<TRatioDigits> ReadRatioDigits(std::string_view text, char separator) {
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (!number) return std::nullopt;
  TRatioDigits ratio{number->Negative, number->Significant, number->Power};
  while (!ratio.Digits.empty() && ratio.Digits.back() == '0') {
    ratio.Digits.pop_back();
    ++ratio.Power;
  }
  return ratio;
}

// Whether digits x 10^power lies within kMaxRatioMagnitude (1000): at most
// three whole digits, or exactly 1000.
bool WithinMagnitude(const TRatioDigits& ratio) {
  static_assert(kMaxRatioMagnitude == 1000);
  const long wholeDigits = static_cast<long>(ratio.Digits.size()) + ratio.Power;
  return ratio.Digits.empty() || wholeDigits < 4 || (wholeDigits == 4 && ratio.Digits == "1");
}

// The text as stored: blanks around it dropped, "." as the separator.
std::string StoredText(std::string_view text, char separator) {
  std::string stored(Trimmed(text, kPriceBlanks));
  for (char& ch : stored)
    if (ch == separator) ch = '.';
  return stored;
}

TLevelSet StandardSet() {
  TLevelSet set{"Standard", {}};
  for (const TLevel& level : kLevels)
    set.Ratios.push_back({level.Multiplier, std::string(CaptionName(level.Caption)), level.Fraction});
  return set;
}

TLevelSet PlainSet(std::string name, TMeasuredFrom from, std::initializer_list<const char*> ratios) {
  TLevelSet set{std::move(name), {}, from};
  for (const char* ratio : ratios) set.Ratios.push_back({ratio, ""});
  return set;
}

}  // namespace

TParsed<TParsedRatio> ParseRatio(std::string_view text, char separator) {
  const auto fault = [&](TFault kind) { return TParseFault{kind, std::string(text), separator}; };
  const std::optional<TRatioDigits> ratio = ReadRatioDigits(text, separator);
  if (!ratio) return fault(TFault::RatioNotANumber);
  if (ratio->Digits.size() > static_cast<std::size_t>(kMaxRatioDigits)) return fault(TFault::RatioTooManyDigits);
  if (!WithinMagnitude(*ratio)) return fault(TFault::RatioOutOfRange);
  TParsedRatio parsed{StoredText(text, separator), 0};
  // The nearest value for every such text (a price text's reading is not, at
  // some powers of ten); within 1000 it cannot overflow.
  if (!ratio->Digits.empty()) parsed.Value = *ScaleDecimal(ratio->Digits, ratio->Power);
  if (ratio->Negative) parsed.Value = -parsed.Value;
  return parsed;
}

TParsed<std::size_t> RatioCount(std::size_t count) {
  if (count == 0) return TParseFault{TFault::NoRatios, "0"};
  if (count > kMaxRatios) return TParseFault{TFault::TooManyRatios, std::to_string(count)};
  return count;
}

std::string DefaultRatioCaption(std::string_view text, char separator) {
  const std::optional<TRatioDigits> ratio = ReadRatioDigits(text, '.');
  if (!ratio) throw std::invalid_argument("not a ratio: " + Quoted(text));
  if (ratio->Digits.empty()) return "0%";
  const long power = ratio->Power + 2;  // in percent
  std::string caption = ratio->Digits;
  if (power >= 0) {
    caption.append(static_cast<std::size_t>(power), '0');
  } else {
    const auto decimals = static_cast<std::size_t>(-power);
    if (decimals >= caption.size()) caption.insert(0, decimals + 1 - caption.size(), '0');
    caption.insert(caption.size() - decimals, 1, separator);
  }
  return (ratio->Negative ? "-" : "") + caption + "%";
}

std::string RatioCaption(const TRatio& ratio, char separator) {
  return ratio.Caption.empty() ? DefaultRatioCaption(ratio.Text, separator) : ratio.Caption;
}

const std::vector<TLevelSet>& BuiltInLevelSets() {
  static const std::vector<TLevelSet> sets{
      StandardSet(),
      PlainSet("Fibonacci retracements", TMeasuredFrom::End, {"0", "0.236", "0.382", "0.5", "0.618", "0.786", "1"}),
      PlainSet("Fibonacci extensions", TMeasuredFrom::Start,
               {"1.272", "1.414", "1.618", "2", "2.618", "3.618", "4.236"}),
  };
  return sets;
}

const TLevelSet& StandardLevelSet() { return BuiltInLevelSets().front(); }

TParsedRatio ValidRatio(std::string_view text) {
  const TParsed<TParsedRatio> parsed = ParseRatio(text, '.');
  if (!parsed) throw std::invalid_argument(parsed.Message("ratio"));
  return *parsed;
}

std::vector<TWorking> RatioValues(const TLevelSet& set) {
  if (const TParsed<std::size_t> count = RatioCount(set.Ratios.size()); !count)
    throw std::invalid_argument(count.Message());
  std::vector<TWorking> values;
  values.reserve(set.Ratios.size());
  for (const TRatio& ratio : set.Ratios) values.push_back(ValidRatio(ratio.Text).Value);
  return values;
}

TRangeBase SetRangeBase(const TRangeInput& input, TMeasuredFrom from, char decimalSeparator) {
  const TWorkingArithmetic arithmetic;
  TRangeBase base = CalculateRangeBase(input, decimalSeparator);
  if (from == TMeasuredFrom::End) {
    const bool bull = input.Direction == TDirection::Bull;
    base.Measure = bull ? TWorking(0) - base.StoredRange : base.StoredRange;
    base.Start = bull ? base.High : base.Low;
  }
  return base;
}

TWorking CalculateSetValues(const TRangeInput& input, TMeasuredFrom from, std::span<const TWorking> ratios,
                            char decimalSeparator, std::vector<TWorking>& levels) {
  const TWorkingArithmetic arithmetic;
  const TRangeBase base = SetRangeBase(input, from, decimalSeparator);
  levels.resize(ratios.size());
  for (std::size_t i = 0; i < ratios.size(); ++i) levels[i] = LevelValue(base, ratios[i]);
  return base.Range;
}

}  // namespace octaro
