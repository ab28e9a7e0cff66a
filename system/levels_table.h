#pragma once
// The long table of levels, as Save Levels and `octaro-levels --format long`
// write it, so that one script reads both: a CSV row per level with the same
// columns on every row. A row is a level of a set or a pivot point (its
// caption, its ratio or formula, and its text), what it was calculated from,
// in which precision and arithmetic, when the row was written, and a pivot
// point's session close and open.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "calc/set_calculation.h"
#include "system/local_time.h"

namespace octaro::system {

struct TCalculation;
class TDesk;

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
  std::string Close{};    // a session's, as typed, for pivot points; else empty
  std::string Open{};
};

// A range's: its prices and direction, the instrument named and the
// precision, with the separator in force, and the arithmetic.
TLevelsOrigin RangeOrigin(const TRangeInput& input, std::string_view instrument, const TPrecision& precision,
                          TArithmetic arithmetic, char separator, std::string time);

// A session's, for its pivot points: its prices, the instrument named and
// the precision, with the separator in force; decimal, with no start and no
// direction.
TLevelsOrigin SessionOrigin(const TPivotInput& input, std::string_view instrument, const TPrecision& precision,
                            char separator, std::string time);

// "set,caption,ratio,level,instrument,precision,arithmetic,high,low,start,
// direction,time,close,open", without a line break.
std::string LevelsTableHeader();

// A row for each level of the set so named, each ending with LF, appended.
// What the trader typed and a spreadsheet could run (the set's name, a
// caption of theirs, the instrument's name) is written as ExportedText has
// it; the rest as it stands.
void AppendLevelRows(std::string& table, std::string_view set, const std::vector<TLevelText>& levels,
                     const TLevelsOrigin& origin);

// A row for each pivot point, from the top down, each ending with LF,
// appended: the set is the kind's name (PivotSetName), the caption the
// level's name, the ratio its formula.
void AppendPivotRows(std::string& table, TPivotKind kind, const std::vector<TPivotValue>& levels,
                     const TLevelsOrigin& origin);

// The pivot points the level set window shows: their kind, and the session's
// close and open as typed (the open for the kinds that need it alone).
struct TShownPivots {
  TPivotKind Kind = TPivotKind::Classic;
  std::string CloseText;
  std::optional<std::string> OpenText{};
};

// What the level set window shows beside the fourteen levels: nothing (it is
// closed), a set, or pivot points.
using TShownLevels = std::variant<std::monostate, const TLevelSet*, TShownPivots>;

// What the desk's level set window shows, as typed: nothing while it is
// closed, the set, or the pivot points of the session typed last.
TShownLevels ShownLevels(const TDesk& desk);

// What Save Levels writes for a calculation: the header, the fourteen levels
// (the set "Standard"), then the levels of the set shown where it is
// another, or the pivot points shown of the calculation's high and low and
// the session typed, every row with the calculation's own instrument.
// Throws as CalculatePivots for a session it refuses.
std::string CalculationTable(const TCalculation& calculation, const TShownLevels& shown, const TLocalTime& time);

// The name a saved table is offered under: the instrument's name with each
// character that a file name cannot hold on Windows or Linux as "-", and
// the date: "EUR-USD 2026-12-18.csv"; where no character of the name can be
// kept, "levels 2026-12-18.csv".
std::string LevelsFileName(std::string_view instrument, const TLocalTime& time);

}  // namespace octaro::system
