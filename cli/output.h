#pragma once
// Writing one calculation's results for people (table) or scripts (csv, json).
#include <string>
#include <vector>

#include "calc/levels.h"
#include "calc/precision.h"

namespace octaro::cli {

enum class Format { Table, Csv, Json };

// The fifteen texts: range first, then levels.
std::vector<std::string> ResultValues(const TRangeOutput& output);

// The fifteen texts as ResultText writes them, appended to `record` as one
// CSV record (without a line break): the batch's result row.
void AppendResultRecord(std::string& record, const TRangeValues& values, const TPrecision& precision, char separator);

// The whole output of one calculation, ending with a line break.
std::string FormatResult(const TRangeOutput& output, Format format);

}  // namespace octaro::cli
