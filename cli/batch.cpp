#include "cli/batch.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "calc/errors.h"
#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "calc/tick.h"
#include "calc/trimmed.h"
#include "calc/visible_text.h"
#include "cli/csv.h"
#include "cli/output.h"
#include "system/ascii.h"
#include "system/csv.h"
#include "system/levels_table.h"

namespace octaro::cli {

namespace {

// The fields of a row: the last two give its precision, the tick optional.
using TRowFields = std::array<std::string_view, 6>;
constexpr TRowFields kLevelFields = {"high", "low", "start", "direction", "decimals", "tick"};
constexpr TRowFields kPivotFields = {"high", "low", "close", "open", "decimals", "tick"};
constexpr std::size_t kRequiredFields = 5;

// Around a header's names and on a line that holds nothing, as a
// spreadsheet writes them.
constexpr std::string_view kFieldBlanks = " \t";

bool IsBlank(const TLine& line) { return !line.TooLong && Trimmed(line.Text, kFieldBlanks).empty(); }

// The names of the fields, as a spreadsheet writes them: quoted or not,
// blanks around them, in any case; the tick's is optional. A line that only
// starts with the header is too long to be one.
bool IsHeader(const TLine& line, const TRowFields& fields) {
  if (line.Number != 1 || line.TooLong) return false;
  const CsvRecord record = ParseCsvLine(line.Text, fields.size());
  if (!record.Problem.empty() || record.FieldCount < kRequiredFields || record.FieldCount > fields.size()) return false;
  for (std::size_t i = 0; i < record.FieldCount; ++i)
    if (system::AsciiLower(std::string(Trimmed(record.Fields[i], kFieldBlanks))) != fields[i]) return false;
  return true;
}

struct TRow {
  std::variant<TRangeInput, TPivotInput> Input;
  TPrecision Precision;
};

// The first four fields of a level row into `input`, or false and what is
// wrong with them.
bool ReadRange(const std::vector<std::string>& f, TRangeInput& input, std::string& problem) {
  input.HighText = f[0];
  input.LowText = f[1];
  input.StartText = f[2];
  const std::string direction = system::AsciiLower(f[3]);
  if (direction == "bear") {
    input.Direction = TDirection::Bear;
  } else if (direction != "bull") {
    problem = "direction must be bull or bear, not " + Quoted(f[3]);
    return false;
  }
  return true;
}

// The first four fields of a pivot row into `input`, or false and what is
// wrong with them.
bool ReadSession(const std::vector<std::string>& f, TPivotKind kind, TPivotInput& input, std::string& problem) {
  input.HighText = f[0];
  input.LowText = f[1];
  input.CloseText = f[2];
  if (!f[3].empty()) {
    input.OpenText = f[3];
  } else if (NeedsOpen(kind)) {
    problem = "the open is empty: " + std::string(PivotKindName(kind)) + " pivots need it";
    return false;
  }
  return true;
}

// The calculation a record asks for, or what is wrong with it.
std::optional<TRow> ReadRow(const CsvRecord& record, const TBatchSettings& settings, std::string& problem) {
  if (!record.Problem.empty()) {
    problem = record.Problem;
    return std::nullopt;
  }
  const auto& f = record.Fields;
  const TRowFields& fields = settings.Pivots ? kPivotFields : kLevelFields;
  if (record.FieldCount != kRequiredFields && record.FieldCount != fields.size()) {
    std::string required;
    for (std::size_t i = 0; i < kRequiredFields; ++i) required += (i > 0 ? "," : "") + std::string(fields[i]);
    problem = "expected 5 fields (" + required + ") or 6 (and tick), found " + std::to_string(record.FieldCount);
    return std::nullopt;
  }
  TRow row;
  const bool read = settings.Pivots ? ReadSession(f, *settings.Pivots, row.Input.emplace<TPivotInput>(), problem)
                                    : ReadRange(f, row.Input.emplace<TRangeInput>(), problem);
  if (!read) return std::nullopt;
  const char separator = settings.Separator;
  const bool hasTick = record.FieldCount == fields.size() && !f[5].empty();
  if (hasTick && !f[4].empty()) {
    problem = "decimals and tick are exclusive: leave decimals empty for a tick";
    return std::nullopt;
  }
  if (hasTick) {
    const TParsed<TTick> tick = ParseTick(f[5], separator);
    if (!tick) {
      problem = tick.Message("tick");
      return std::nullopt;
    }
    row.Precision = *tick;
    return row;
  }
  const TParsed<TDecimals> decimals = ParseDecimals(f[4]);
  if (!decimals) {
    problem = decimals.Message("decimals");
    return std::nullopt;
  }
  row.Precision = *decimals;
  return row;
}

// A range's levels as the batch writes them: one record of texts, or a row
// of the long table each.
void AppendLevels(std::string& row, const TRangeInput& range, const TPrecision& precision, TArithmetic arithmetic,
                  const TResultTexts& texts, const TBatchSettings& settings) {
  const char separator = settings.Separator;
  if (!settings.LongTable) {
    AppendResultRecord(row, texts, separator);
    row += '\n';
    return;
  }
  const TLevelSet& set = settings.Set.Set();
  system::AppendLevelRows(row, set.Name, SetLevelTexts(set, arithmetic, texts, separator),
                          system::RangeOrigin(range, {}, precision, arithmetic, separator, settings.Now()));
}

// A session's pivot points as the batch writes them: one record of texts,
// or a row of the long table each.
void AppendPivots(std::string& row, const TPivotInput& session, const TPrecision& precision, TResultTexts& texts,
                  const TBatchSettings& settings) {
  const char separator = settings.Separator;
  if (!settings.LongTable) {
    texts.Clear();
    CalculatePivotTexts(session, *settings.Pivots, precision, separator, texts);
    AppendResultRecord(row, texts, separator);
    row += '\n';
    return;
  }
  system::AppendPivotRows(row, *settings.Pivots, CalculatePivots(session, *settings.Pivots, precision, separator),
                          system::SessionOrigin(session, {}, precision, separator, settings.Now()));
}

}  // namespace

int RunBatch(TSource& in, TSink& out, const TBatchSettings& settings) {
  TLineReader reader(in, settings.LineLimit);
  TLine line;
  int status = 0;
  // Kept from row to row, and with them their room.
  std::string row;
  CsvRecord record;
  TResultTexts texts;
  if (!settings.Header.empty()) out.Write(settings.Header + '\n');
  const TRowFields& fields = settings.Pivots ? kPivotFields : kLevelFields;
  while (reader.Next(line)) {
    if (IsBlank(line) || IsHeader(line, fields)) continue;
    std::string problem;
    std::optional<TRow> input;
    if (line.TooLong) {
      problem = "longer than " + std::to_string(settings.LineLimit) + " bytes";
    } else {
      ParseCsvLine(line.Text, fields.size(), record);
      input = ReadRow(record, settings, problem);
    }
    row.clear();
    if (!input) {
      row = system::CsvLine({"error", "usage", "line " + std::to_string(line.Number) + ": " + problem}) + '\n';
      status = 1;
    } else {
      try {
        if (const auto* session = std::get_if<TPivotInput>(&input->Input)) {
          AppendPivots(row, *session, input->Precision, texts, settings);
        } else {
          const TRangeInput& range = std::get<TRangeInput>(input->Input);
          const TArithmetic arithmetic =
              settings.Arithmetic.value_or(ArithmeticFor(input->Precision, settings.Set.IsStandard()));
          CalculateSetTexts(range, settings.Set, input->Precision, arithmetic, settings.Separator, texts);
          AppendLevels(row, range, input->Precision, arithmetic, texts, settings);
        }
      } catch (const std::exception& error) {
        row = system::CsvLine({"error", ErrorClassName(error), error.what()}) + '\n';
        status = 1;
      }
    }
    out.Write(row);
    // The rest of an over-long line may take a while, or never end.
    if (settings.FlushEachRow || line.TooLong) out.Flush();
  }
  return status;
}

}  // namespace octaro::cli
