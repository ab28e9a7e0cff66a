#pragma once
// Writing one calculation's results for people (table) or scripts (csv, json),
// with the captions of the level set calculated.
#include <span>
#include <string>
#include <vector>

#include "calc/level_set.h"
#include "calc/levels.h"
#include "calc/precision.h"

namespace octaro::cli {

enum class Format { Table, Csv, Json };

// One calculation of a level set, written: the range's text, then each
// level's caption, ratio and text.
struct TLevelText {
  std::string Caption;
  std::string Ratio;  // with the separator in force
  std::string Text;
};
struct TSetOutput {
  std::string SetName;
  std::string RangeText;
  std::vector<TLevelText> Levels;
};

// The set's values written by the precision.
TSetOutput WriteSetOutput(const TLevelSet& set, const TWorking& range, std::span<const TWorking> levels,
                          const TPrecision& precision, char separator);

// The names of the fields of a result record: "Range", then each level's
// caption.
std::vector<std::string> ResultFieldNames(const TLevelSet& set, char separator);

// The range and the levels as ResultText writes them, appended to `record`
// as one CSV record (without a line break): the batch's result row.
void AppendResultRecord(std::string& record, const TWorking& range, std::span<const TWorking> levels,
                        const TPrecision& precision, char separator);

// The whole output of one calculation, ending with a line break.
std::string FormatResult(const TSetOutput& output, Format format);

}  // namespace octaro::cli
