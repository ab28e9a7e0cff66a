#include "cli/batch.h"

#include <algorithm>
#include <optional>
#include <string>

#include "calc/errors.h"
#include "calc/levels.h"
#include "calc/visible_text.h"
#include "cli/csv.h"
#include "cli/output.h"

namespace octaro::cli {

namespace {

constexpr std::size_t kFieldCount = 5;
constexpr std::string_view kHeader = "high,low,start,direction,decimals";

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

bool IsBlank(const TLine& line) { return !line.TooLong && line.Text.find_first_not_of(" \t") == std::string::npos; }

// A line that only starts with the header is too long to be one.
bool IsHeader(const TLine& line) { return line.Number == 1 && !line.TooLong && Lowered(line.Text) == kHeader; }

std::string Quoted(const std::string& text) { return "'" + VisibleText(text) + "'"; }

// The calculation a record asks for, or what is wrong with it.
std::optional<TRangeInput> ReadRow(const CsvRecord& record, std::string& problem) {
  if (!record.Problem.empty()) {
    problem = record.Problem;
    return std::nullopt;
  }
  const auto& f = record.Fields;
  if (record.FieldCount != kFieldCount) {
    problem = "expected 5 fields (high,low,start,direction,decimals), found " + std::to_string(record.FieldCount);
    return std::nullopt;
  }
  TRangeInput input{f[0], f[1], f[2], TDirection::Bull, true};
  const std::string direction = Lowered(f[3]);
  if (direction == "bear") {
    input.Direction = TDirection::Bear;
  } else if (direction != "bull") {
    problem = "direction must be bull or bear, not " + Quoted(f[3]);
    return std::nullopt;
  }
  if (f[4] == "2") {
    input.RoundPrices = false;
  } else if (f[4] != "0") {
    problem = "decimals must be 0 or 2, not " + Quoted(f[4]);
    return std::nullopt;
  }
  return input;
}

}  // namespace

int RunBatch(TSource& in, TSink& out, char separator, std::size_t lineLimit) {
  TLineReader reader(in, lineLimit);
  TLine line;
  int status = 0;
  while (reader.Next(line)) {
    if (IsBlank(line) || IsHeader(line)) continue;
    const CsvRecord record = ParseCsvLine(line.Text, kFieldCount);
    std::string problem;
    std::optional<TRangeInput> input;
    if (line.TooLong) problem = "longer than " + std::to_string(lineLimit) + " bytes";
    else input = ReadRow(record, problem);
    std::string row;
    if (!input) {
      row = CsvLine({"error", "usage", "line " + std::to_string(line.Number) + ": " + problem});
      status = 1;
    } else {
      try {
        row = CsvLine(ResultValues(CalculateLevels(*input, separator)));
      } catch (const std::exception& error) {
        row = CsvLine({"error", ErrorClassName(error), error.what()});
        status = 1;
      }
    }
    row += '\n';
    out.Write(row);
  }
  return status;
}

}  // namespace octaro::cli
