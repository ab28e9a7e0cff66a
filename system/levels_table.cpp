#include "system/levels_table.h"

#include <algorithm>
#include <utility>

#include "system/csv.h"
#include "system/desk.h"
#include "system/instruments.h"

namespace octaro::system {

namespace {

void AppendField(std::string& row, std::string_view text) {
  row += ',';
  AppendCsvField(row, text);
}

// What Windows refuses in a file name (Linux refuses "/" alone), and
// control characters.
bool FileNameCannotHold(char ch) {
  constexpr std::string_view kRefused = "<>:\"/\\|?*\x7F";
  return static_cast<unsigned char>(ch) < 0x20 || kRefused.find(ch) != std::string_view::npos;
}

}  // namespace

TLevelsOrigin RangeOrigin(const TRangeInput& input, std::string_view instrument, const TPrecision& precision,
                          TArithmetic arithmetic, char separator, std::string time) {
  return {std::string(instrument),
          PrecisionText(precision, separator),
          std::string(ArithmeticName(arithmetic)),
          input.HighText,
          input.LowText,
          input.StartText,
          input.Direction == TDirection::Bull ? "bull" : "bear",
          std::move(time)};
}

std::string LevelsTableHeader() {
  return CsvLine({"set", "caption", "ratio", "level", "instrument", "precision", "arithmetic", "high", "low", "start",
                  "direction", "time"});
}

void AppendLevelRows(std::string& table, std::string_view set, const std::vector<TLevelText>& levels,
                     const TLevelsOrigin& origin) {
  // The same for every row of the set.
  std::string tail;
  AppendField(tail, ExportedText(origin.Instrument));
  for (const std::string* field : {&origin.Precision, &origin.Arithmetic, &origin.High, &origin.Low, &origin.Start,
                                   &origin.Direction, &origin.Time})
    AppendField(tail, *field);
  const std::string setField = CsvField(ExportedText(set));
  for (const TLevelText& level : levels) {
    table += setField;
    AppendField(table, level.Typed ? ExportedText(level.Caption) : level.Caption);
    AppendField(table, level.Ratio);
    AppendField(table, level.Text);
    table += tail;
    table += '\n';
  }
}

std::string CalculationTable(const TCalculation& calculation, const TLevelSet* shown, const TLocalTime& time) {
  const char separator = calculation.Separator;
  const TLevelsOrigin origin = RangeOrigin(calculation.Input, calculation.Instrument.Name, calculation.Precision,
                                           calculation.Arithmetic, separator, IsoDateTime(time));
  std::string table = LevelsTableHeader() + '\n';
  const TLevelSet& standard = StandardLevelSet();
  TResultTexts texts;
  for (const std::string& text : calculation.Results) texts.Add(text);
  AppendLevelRows(table, standard.Name, SetLevelTexts(standard, calculation.Arithmetic, texts, separator), origin);
  if (shown == nullptr || *shown == standard) return table;
  // No set but Standard is the classic ladder.
  const TArithmetic arithmetic = ArithmeticFor(calculation.Precision, false);
  CalculateSetTexts(calculation.Input, TPreparedSet(*shown), calculation.Precision, arithmetic, separator, texts);
  TLevelsOrigin setOrigin = origin;
  setOrigin.Arithmetic = ArithmeticName(arithmetic);
  AppendLevelRows(table, shown->Name, SetLevelTexts(*shown, arithmetic, texts, separator), setOrigin);
  return table;
}

std::string LevelsFileName(std::string_view instrument, const TLocalTime& time) {
  std::string name(instrument);
  std::replace_if(name.begin(), name.end(), FileNameCannotHold, '-');
  if (std::all_of(instrument.begin(), instrument.end(), FileNameCannotHold)) name = "levels";
  // The date keeps the name off the names Windows reserves (CON, NUL ...).
  return name + ' ' + IsoDate(time) + ".csv";
}

}  // namespace octaro::system
