#pragma once
// Writing one calculation's results for people (table) or scripts (csv, json).
#include <string>
#include <vector>

#include "calc/levels.h"

namespace octaro::cli {

enum class Format { Table, Csv, Json };

// The fifteen texts without their display padding: range first, then levels.
std::vector<std::string> ResultValues(const TRangeOutput& output);

// The whole output of one calculation, ending with a line break.
std::string FormatResult(const TRangeOutput& output, Format format);

}  // namespace octaro::cli
