#pragma once
// Writing one calculation's results for people (table) or scripts (csv, json),
// with the captions of the level set calculated, or the names of the pivot
// levels.
#include <span>
#include <string>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/ratios.h"
#include "calc/set_calculation.h"
#include "system/levels_table.h"

namespace octaro::cli {

// Long: the long table of levels (system/levels_table.h), a row per level.
enum class Format { Table, Csv, Json, Long };

// One calculation of a level set, written: the range's text, then each
// level's caption, ratio and text.
struct TSetOutput {
  std::string SetName;
  TArithmetic Arithmetic = TArithmetic::Classic;
  std::string RangeText;
  std::vector<TLevelText> Levels;
};

// The set's texts as calculated in the arithmetic, with their captions and
// ratios.
TSetOutput SetOutput(const TLevelSet& set, TArithmetic arithmetic, const TResultTexts& texts, char separator);

// The names of the fields of a result record: "Range", then each level's
// caption, a trader's own as exports carry it (ExportedText).
std::vector<std::string> ResultFieldNames(const TLevelSet& set, char separator);

// The texts of a calculation as one CSV record (without a line break),
// appended to `record`: the batch's result row. A result text is digits, a
// sign and the separator (and E in the classic arithmetic's scientific
// form), so the texts need quotes only where the separator would; else the
// row is the texts as they stand.
void AppendResultRecord(std::string& record, const TResultTexts& texts, char separator);

// The whole output of one calculation, ending with a line break; the long
// table's rows with what they were calculated from.
std::string FormatResult(const TSetOutput& output, Format format, const system::TLevelsOrigin& origin);

// The names of the pivot levels of a kind, from the top down: the fields of
// its CSV records.
std::vector<std::string> PivotFieldNames(TPivotKind kind);

// The whole output of one calculation of pivot points, ending with a line
// break: each level's name and text (JSON: and its formula); the long
// table's rows with what they were calculated from.
std::string FormatPivots(TPivotKind kind, const std::vector<TPivotValue>& levels, Format format,
                         const system::TLevelsOrigin& origin);

}  // namespace octaro::cli
