#pragma once
// Writing one calculation's results for people (table) or scripts (csv, json).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/levels.h"
#include "calc/tick.h"

namespace octaro::cli {

enum class Format { Table, Csv, Json };

// How each value becomes its text: the nearest multiple of the tick where
// there is one, else a result text with that many decimals.
std::function<std::string(const TWorking&)> ResultText(int decimals, const std::optional<TTick>& tick, char separator);

// The fifteen texts without their display padding: range first, then levels.
std::vector<std::string> ResultValues(const TRangeOutput& output);

// The fifteen texts as ResultText and ResultValues make them, appended to
// `record` as one CSV record (without a line break): the batch's result row.
void AppendResultRecord(std::string& record, const TRangeValues& values, int decimals, const std::optional<TTick>& tick,
                        char separator);

// The whole output of one calculation, ending with a line break.
std::string FormatResult(const TRangeOutput& output, Format format);

}  // namespace octaro::cli
