/*
 * Turns a calculation's inputs into display rows, either for a level set or for a session's pivot
 * points, and then into the chart's data. Both paths fill the same TSetLevels, so the table and
 * the chart need not know which one ran. The calculation's own texts go to the table unchanged,
 * while prices are reduced to doubles that serve only to place lines. Nothing is kept between
 * calls, and exceptions from the calculations pass through to the caller.
 */
#include "ui/set_window_rows.h"

#include <cmath>
#include <limits>
#include <variant>

#include "calc/price_text.h"
#include "calc/set_calculation.h"
#include "ui/editor_text.h"

namespace octaro {

namespace {

// Only for drawing: the nearest double, infinite beyond its range.
double Approximate(const TWorking& value) {
  // A value that is not finite has no parts to split, so it becomes NaN before SplitWorking is
  // reached.
  if (!IsFinite(value)) return std::numeric_limits<double>::quiet_NaN();
  const TWorkingParts parts = SplitWorking(value);
  // The significand is taken as a whole number, hence the 63 subtracted: a significand of 2^63
  // with exponent 0 gives 2^63 * 2^-63 = 1.
  const double magnitude = std::ldexp(static_cast<double>(parts.Significand), parts.Exponent - 63);
  return parts.Negative ? -magnitude : magnitude;
}

// Only for drawing: a result text's number (every result text is a price
// text with the same separator).
double Drawn(std::string_view text, char separator) { return Approximate(ParsePriceText(text, separator)); }

// A price as typed, without the blanks around it.
QString Typed(const std::string& text) { return FromUtf8(text).trimmed(); }

// Whether a ratio is exactly `value` (0 or 1).
bool RatioIs(const TRatio& ratio, int value) {
  const TDecimalRatio exact = DecimalRatio(ratio);
  // Compared in exact decimal form, without rounding: zero is the ratio with no digits, and one is
  // the digit "1" with power 0 and divisor 1.
  return value == 0 ? exact.Digits.empty() : exact.Digits == "1" && exact.Power == 0 && exact.Divisor == 1;
}

// How many decimals a precision writes: the count, or the tick's.
int DecimalsOf(const TPrecision& precision) {
  const auto* tick = std::get_if<TTick>(&precision);
  return tick ? tick->Decimals : std::get<TDecimals>(precision).Count;
}

}  // namespace

QString TSetLevels::LevelMeaning(const TSetLevel& level) const {
  if (Pivots) return level.Ratio;
  // Measure must not be empty here, as its first letter is lowered to run on after the caption.
  return From == TMeasuredFrom::End ? level.Caption + " " + Measure.front().toLower() + Measure.mid(1)
                                    : level.Caption + " \u00B7 " + Measure;
}

TSetCalculation SetCalculationOf(const system::TCalculation& calculation) {
  return {calculation.Input, calculation.Precision, calculation.Separator,
          calculation.Instrument.Name == system::kStandardName};
}

TSetLevels CalculateSetLevels(const TSetCalculation& calculation, const TLevelSet& set) {
  const char separator = calculation.Separator;
  const TPreparedSet prepared(set);
  TSetLevels levels;
  // The standard flag needs both the Standard instrument and a standard set; either one alone
  // passes false.
  levels.Arithmetic = ArithmeticFor(calculation.Precision, calculation.StandardInstrument && prepared.IsStandard());
  levels.From = set.From;
  TResultTexts texts;
  CalculateSetTexts(calculation.Input, prepared, calculation.Precision, levels.Arithmetic, separator, texts);
  // Reads the texts filled just above, and must give one entry per ratio in the set's order, since
  // the loop pairs them by index.
  const std::vector<TLevelText> shown = SetLevelTexts(set, levels.Arithmetic, texts, separator);
  const TRangeInput& input = calculation.Input;
  const bool bull = input.Direction == TDirection::Bull;
  for (std::size_t i = 0; i < set.Ratios.size(); ++i) {
    const TRatio& ratio = set.Ratios[i];
    // Back from the end of the move, 0 % is its end and 100 % its start.
    QString mark;
    // A rising move ends at its high, so ratio 0 gives true == true, "high", and ratio 1 gives
    // false == true, "low". For a falling move the two swap.
    if (set.From == TMeasuredFrom::End && (RatioIs(ratio, 0) || RatioIs(ratio, 1)))
      mark = RatioIs(ratio, 0) == bull ? "high" : "low";
    const TLevelText& level = shown[i];
    // The price is read back from the written text, so a line is drawn at the figure shown beside
    // it, rounding included.
    levels.Levels.push_back(
        {FromUtf8(level.Caption), FromUtf8(level.Ratio), FromUtf8(level.Text), Drawn(level.Text, separator), mark});
  }
  const QString low = Typed(input.LowText), high = Typed(input.HighText);
  levels.LowText = low;
  levels.HighText = high;
  levels.Decimals = DecimalsOf(calculation.Precision);
  // A retracement names the move in its own direction, low first when rising and high first when
  // falling.
  levels.Measure = set.From == TMeasuredFrom::End
                       ? "Retracement of " + (bull ? low + " \u2192 " + high : high + " \u2192 " + low)
                   : input.StartText.empty() ? QString("Fractions of the range")
                                             : "From " + Typed(input.StartText) + (bull ? ", up" : ", down");
  levels.Low = Approximate(ParsePriceText(input.LowText, separator));
  levels.High = Approximate(ParsePriceText(input.HighText, separator));
  // Without a start price Start stays unset, which differs from a start at 0.
  if (!input.StartText.empty()) levels.Start = Approximate(ParsePriceText(input.StartText, separator));
  return levels;
}

TSetLevels CalculatePivotLevels(const TSetCalculation& calculation, TPivotKind kind, const std::string& close,
                                const std::optional<std::string>& open) {
  const char separator = calculation.Separator;
  const TRangeInput& range = calculation.Input;
  const std::vector<TPivotValue> values =
      CalculatePivots({range.HighText, range.LowText, close, open}, kind, calculation.Precision, separator);
  TSetLevels levels;
  levels.Arithmetic = TArithmetic::Decimal;
  levels.Pivots = true;
  // Unlike a set's levels, the price comes from the calculated value and not from its text. The
  // mark stays empty, and only the point named "P" is flagged as the pivot.
  for (const TPivotValue& value : values)
    levels.Levels.push_back({FromUtf8(value.Name), FromUtf8(value.Formula), FromUtf8(value.Text),
                             Approximate(value.Value), QString(), value.Name == "P"});
  levels.LowText = Typed(range.LowText);
  levels.HighText = Typed(range.HighText);
  levels.Low = Approximate(ParsePriceText(range.LowText, separator));
  levels.High = Approximate(ParsePriceText(range.HighText, separator));
  levels.Decimals = DecimalsOf(calculation.Precision);
  levels.Measure = "H " + levels.HighText + " \u00B7 L " + levels.LowText + " \u00B7 C " + Typed(close);
  if (open) levels.Measure += " \u00B7 O " + Typed(*open);
  return levels;
}

TChartLevels ChartLevels(const TSetLevels& levels, char separator) {
  // Filled by position, so the order must match TChartLevels' fields; the level list starts empty
  // and is filled below in the table's order.
  TChartLevels chart{{},           levels.Low,      levels.High, levels.LowText, levels.HighText,
                     levels.Start, levels.Decimals, separator};
  for (const TSetLevel& level : levels.Levels)
    chart.Levels.push_back({level.Price, level.Caption, level.Text, level.Mark, level.Pivot});
  return chart;
}

}  // namespace octaro
