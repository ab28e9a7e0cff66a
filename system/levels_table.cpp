#include "system/levels_table.h"

#include <algorithm>
#include <utility>

#include "system/csv.h"
#include "system/desk.h"
#include "system/instruments.h"
#include "system/pivot_sets.h"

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

TLevelsOrigin SessionOrigin(const TPivotInput& input, std::string_view instrument, const TPrecision& precision,
                            char separator, std::string time) {
  return {std::string(instrument),
          PrecisionText(precision, separator),
          std::string(ArithmeticName(TArithmetic::Decimal)),
          input.HighText,
          input.LowText,
          {},
          {},
          std::move(time),
          input.CloseText,
          input.OpenText.value_or("")};
}

std::string LevelsTableHeader() {
  return CsvLine({"set", "caption", "ratio", "level", "instrument", "precision", "arithmetic", "high", "low", "start",
                  "direction", "time", "close", "open"});
}

void AppendLevelRows(std::string& table, std::string_view set, const std::vector<TLevelText>& levels,
                     const TLevelsOrigin& origin) {
  // The same for every row of the set.
  std::string tail;
  AppendField(tail, ExportedText(origin.Instrument));
  for (const std::string* field : {&origin.Precision, &origin.Arithmetic, &origin.High, &origin.Low, &origin.Start,
                                   &origin.Direction, &origin.Time, &origin.Close, &origin.Open})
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

void AppendPivotRows(std::string& table, TPivotKind kind, const std::vector<TPivotValue>& levels,
                     const TLevelsOrigin& origin) {
  std::vector<TLevelText> rows;
  for (const TPivotValue& level : levels) rows.push_back({std::string(level.Name), false, level.Formula, level.Text});
  AppendLevelRows(table, PivotSetName(kind), rows, origin);
}

TShownLevels ShownLevels(const TDesk& desk) {
  if (!desk.LevelSetShown()) return std::monostate{};
  const std::optional<TPivotKind> kind = desk.ShownPivots();
  if (!kind) return &desk.ShownSet();
  const TDesk::TSession session = desk.TypedSession();
  TShownPivots pivots{*kind, session.CloseText};
  // An empty field is no open, as in a batch's row.
  if (NeedsOpen(*kind) && !session.OpenText.empty()) pivots.OpenText = session.OpenText;
  return pivots;
}

std::string CalculationTable(const TCalculation& calculation, const TShownLevels& shown, const TLocalTime& time) {
  const char separator = calculation.Separator;
  const TLevelsOrigin origin = RangeOrigin(calculation.Input, calculation.Instrument.Name, calculation.Precision,
                                           calculation.Arithmetic, separator, IsoDateTime(time));
  std::string table = LevelsTableHeader() + '\n';
  const TLevelSet& standard = StandardLevelSet();
  TResultTexts texts;
  for (const std::string& text : calculation.Results) texts.Add(text);
  AppendLevelRows(table, standard.Name, SetLevelTexts(standard, calculation.Arithmetic, texts, separator), origin);
  if (const auto* pivots = std::get_if<TShownPivots>(&shown)) {
    const TPivotInput session{calculation.Input.HighText, calculation.Input.LowText, pivots->CloseText,
                              pivots->OpenText};
    const std::vector<TPivotValue> levels = CalculatePivots(session, pivots->Kind, calculation.Precision, separator);
    AppendPivotRows(table, pivots->Kind, levels,
                    SessionOrigin(session, calculation.Instrument.Name, calculation.Precision, separator, origin.Time));
    return table;
  }
  const auto* set = std::get_if<const TLevelSet*>(&shown);
  if (set == nullptr || *set == nullptr || **set == standard) return table;
  // No set but Standard is the classic ladder.
  const TArithmetic arithmetic = ArithmeticFor(calculation.Precision, false);
  CalculateSetTexts(calculation.Input, TPreparedSet(**set), calculation.Precision, arithmetic, separator, texts);
  TLevelsOrigin setOrigin = origin;
  setOrigin.Arithmetic = ArithmeticName(arithmetic);
  AppendLevelRows(table, (*set)->Name, SetLevelTexts(**set, arithmetic, texts, separator), setOrigin);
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
