#include "cli/batch.h"

#include <algorithm>
#include <optional>

#include "calc/errors.h"
#include "calc/levels.h"
#include "cli/csv.h"
#include "cli/output.h"

namespace octaro::cli {

namespace {

constexpr std::size_t kFieldCount = 5;

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// The calculation a record asks for, or what is wrong with it.
std::optional<TRangeInput> ReadRow(const CsvRecord& record, std::string& problem) {
  if (!record.Problem.empty()) {
    problem = record.Problem;
    return std::nullopt;
  }
  const auto& f = record.Fields;
  if (f.size() != kFieldCount) {
    problem = "expected 5 fields (high,low,start,direction,decimals), found " + std::to_string(f.size());
    return std::nullopt;
  }
  TRangeInput input{f[0], f[1], f[2], TDirection::Bull, true};
  const std::string direction = Lowered(f[3]);
  if (direction == "bear") input.Direction = TDirection::Bear;
  else if (direction != "bull") {
    problem = "direction must be bull or bear, not '" + f[3] + "'";
    return std::nullopt;
  }
  if (f[4] == "2") input.RoundPrices = false;
  else if (f[4] != "0") {
    problem = "decimals must be 0 or 2, not '" + f[4] + "'";
    return std::nullopt;
  }
  return input;
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out, char separator) {
  CsvReader reader(in);
  CsvRecord record;
  int status = 0;
  for (std::size_t row = 1; reader.Next(record); ++row) {
    std::string problem;
    const std::optional<TRangeInput> input = ReadRow(record, problem);
    if (!input) {
      out << CsvLine({"error", "usage", "row " + std::to_string(row) + ": " + problem}) << '\n';
      status = 1;
      continue;
    }
    try {
      out << CsvLine(ResultValues(CalculateLevels(*input, separator))) << '\n';
    } catch (const std::exception& error) {
      out << CsvLine({"error", ErrorClassName(error), error.what()}) << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace octaro::cli
