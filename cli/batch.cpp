#include "cli/batch.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "calc/errors.h"
#include "calc/level_set.h"
#include "calc/levels.h"
#include "calc/precision.h"
#include "calc/tick.h"
#include "calc/visible_text.h"
#include "cli/csv.h"
#include "cli/output.h"
#include "system/ascii.h"
#include "system/csv.h"

namespace octaro::cli {

namespace {

constexpr std::array<std::string_view, 6> kHeader = {"high", "low", "start", "direction", "decimals", "tick"};
constexpr std::size_t kRequiredFields = 5;

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsBlank(const TLine& line) { return !line.TooLong && Trimmed(line.Text).empty(); }

// The names of the fields, as a spreadsheet writes them: quoted or not,
// blanks around them, in any case; the tick's is optional. A line that only
// starts with the header is too long to be one.
bool IsHeader(const TLine& line) {
  if (line.Number != 1 || line.TooLong) return false;
  const CsvRecord record = ParseCsvLine(line.Text, kHeader.size());
  if (!record.Problem.empty() || record.FieldCount < kRequiredFields || record.FieldCount > kHeader.size())
    return false;
  for (std::size_t i = 0; i < record.FieldCount; ++i)
    if (system::AsciiLower(std::string(Trimmed(record.Fields[i]))) != kHeader[i]) return false;
  return true;
}

struct TRow {
  TRangeInput Input;
  TPrecision Precision;
};

// The calculation a record asks for, or what is wrong with it.
std::optional<TRow> ReadRow(const CsvRecord& record, char separator, std::string& problem) {
  if (!record.Problem.empty()) {
    problem = record.Problem;
    return std::nullopt;
  }
  const auto& f = record.Fields;
  if (record.FieldCount != kRequiredFields && record.FieldCount != kHeader.size()) {
    problem = "expected 5 fields (high,low,start,direction,decimals) or 6 (and tick), found " +
              std::to_string(record.FieldCount);
    return std::nullopt;
  }
  TRow row;
  row.Input = {f[0], f[1], f[2], TDirection::Bull};
  const std::string direction = system::AsciiLower(f[3]);
  if (direction == "bear") {
    row.Input.Direction = TDirection::Bear;
  } else if (direction != "bull") {
    problem = "direction must be bull or bear, not " + Quoted(f[3]);
    return std::nullopt;
  }
  const bool hasTick = record.FieldCount == kHeader.size() && !f[5].empty();
  if (hasTick && !f[4].empty()) {
    problem = "decimals and tick are exclusive: leave decimals empty for a tick";
    return std::nullopt;
  }
  if (hasTick) {
    const std::variant<TTick, TTickFault> tick = ParseTick(f[5], separator);
    if (const auto* fault = std::get_if<TTickFault>(&tick)) {
      problem = TickFaultText(*fault, "tick", f[5], separator);
      return std::nullopt;
    }
    row.Precision = std::get<TTick>(tick);
    return row;
  }
  const std::optional<TDecimals> decimals = ParseDecimals(f[4]);
  if (!decimals) {
    problem = DecimalsFaultText("decimals", f[4]);
    return std::nullopt;
  }
  row.Precision = *decimals;
  return row;
}

}  // namespace

int RunBatch(TSource& in, TSink& out, const TBatchSettings& settings) {
  TLineReader reader(in, settings.LineLimit);
  TLine line;
  int status = 0;
  std::string row;  // kept from row to row, and with it its memory
  CsvRecord fields;
  TResultTexts texts;
  if (!settings.Header.empty()) out.Write(settings.Header + '\n');
  while (reader.Next(line)) {
    if (IsBlank(line) || IsHeader(line)) continue;
    std::string problem;
    std::optional<TRow> input;
    if (line.TooLong) {
      problem = "longer than " + std::to_string(settings.LineLimit) + " bytes";
    } else {
      ParseCsvLine(line.Text, kHeader.size(), fields);
      input = ReadRow(fields, settings.Separator, problem);
    }
    row.clear();
    if (!input) {
      row = system::CsvLine({"error", "usage", "line " + std::to_string(line.Number) + ": " + problem});
      status = 1;
    } else {
      try {
        const TArithmetic arithmetic =
            settings.Arithmetic.value_or(ArithmeticFor(input->Precision, settings.Set.IsStandard()));
        CalculateSetTexts(input->Input, settings.Set, input->Precision, arithmetic, settings.Separator, texts);
        AppendResultRecord(row, texts, settings.Separator);
      } catch (const std::exception& error) {
        row = system::CsvLine({"error", ErrorClassName(error), error.what()});
        status = 1;
      }
    }
    row += '\n';
    out.Write(row);
    // The rest of an over-long line may take a while, or never end.
    if (settings.FlushEachRow || line.TooLong) out.Flush();
  }
  return status;
}

}  // namespace octaro::cli
