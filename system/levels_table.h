#pragma once
// The long table of levels, as Save Levels and `octaro-levels --format long`
// write it, so that one script reads both: a CSV row per level with the same
// columns on every row. A row is a level of a set (its caption, its ratio or
// a formula or nothing, and its text), what the set was calculated from, in
// which precision and arithmetic, and when the row was written.
#include <string>
#include <string_view>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/levels.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "calc/set_calculation.h"
#include "system/local_time.h"

namespace octaro::system {

struct TCalculation;

// What a set's levels were calculated from, the same on each of their rows.
struct TLevelsOrigin {
  std::string Instrument;  // the trader's name for it; empty where none was named
  std::string Precision;   // PrecisionText: "5 decimals", "tick 0.25"
  std::string Arithmetic;  // "classic", "decimal"
  std::string High;        // the prices as typed
  std::string Low;
  std::string Start;      // empty: no start price (the levels are fractions of the range)
  std::string Direction;  // "bull" or "bear"; empty for levels that have none
  std::string Time;       // when the rows were written (IsoDateTime)
};

// A range's: its prices and direction, the instrument named and the
// precision, with the separator in force, and the arithmetic.
TLevelsOrigin RangeOrigin(const TRangeInput& input, std::string_view instrument, const TPrecision& precision,
                          TArithmetic arithmetic, char separator, std::string time);

// "set,caption,ratio,level,instrument,precision,arithmetic,high,low,start,
// direction,time", without a line break.
std::string LevelsTableHeader();

// A row for each level of the set so named, each ending with LF, appended.
// What the trader typed and a spreadsheet could run (the set's name, a
// caption of theirs, the instrument's name) is written as ExportedText has
// it; the rest as it stands.
void AppendLevelRows(std::string& table, std::string_view set, const std::vector<TLevelText>& levels,
                     const TLevelsOrigin& origin);

// What Save Levels writes for a calculation: the header, the fourteen levels
// (the set "Standard"), then the levels of `shown` where it is given and is
// another set, every row with the calculation's own instrument.
std::string CalculationTable(const TCalculation& calculation, const TLevelSet* shown, const TLocalTime& time);

// The name a saved table is offered under: the instrument's name with each
// character that a file name cannot hold on Windows or Linux as "-", and
// the date: "EUR-USD 2026-12-18.csv"; where no character of the name can be
// kept, "levels 2026-12-18.csv".
std::string LevelsFileName(std::string_view instrument, const TLocalTime& time);

}  // namespace octaro::system
