#pragma once
// A level set's levels, or a session's pivot points, for the main window's
// last calculation, as the level set window shows them: texts for its
// table, prices near enough to draw.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "system/desk.h"
#include "ui/chart_layout.h"

namespace octaro {

// What the main window's results were calculated from, and how they are
// written.
struct TSetCalculation {
  TRangeInput Input;
  TPrecision Precision;
  char Separator = '.';
  // Whether the instrument is Standard, whose fourteen levels keep the
  // classic arithmetic.
  bool StandardInstrument = true;
};

// What the desk's calculation was made from, for a level set's levels.
TSetCalculation SetCalculationOf(const system::TCalculation& calculation);

struct TSetLevel {
  QString Caption;   // a pivot point's name: "R1"
  QString Ratio;     // with the separator in force; a pivot point's formula
  QString Text;      // the level, as the main window writes its levels
  double Price = 0;  // where the level is drawn: its text's number
  // "high" or "low" where the level is one of them (a retracement's 0 % and
  // 100 %); else empty.
  QString Mark;
  bool Pivot = false;  // the pivot point P, drawn apart
};

struct TSetLevels {
  std::vector<TSetLevel> Levels;  // in the set's order
  TArithmetic Arithmetic = TArithmetic::Classic;
  TMeasuredFrom From = TMeasuredFrom::Start;
  double Low = 0;
  double High = 0;
  std::optional<double> Start;  // none without a start price
  QString LowText;              // as typed, without the blanks around them
  QString HighText;
  // How many decimals the levels are written with: the count, or the
  // tick's.
  int Decimals = 0;
  // What the levels are measured from, in words: "Retracement of 5087.25 →
  // 5123.75", "From 5087.25, up", "Fractions of the range"; for pivot
  // points the session: "H 5321.75 · L 5288.25 · C 5310.50".
  QString Measure;
  bool Pivots = false;
  // What a level is, for its row's tooltip: "61.8% retracement of 5087.25 →
  // 5123.75"; a pivot point's formula.
  QString LevelMeaning(const TSetLevel& level) const;
};

// Throws as CalculateLevels for inputs it refuses, and std::invalid_argument
// for a set RatioValues refuses.
TSetLevels CalculateSetLevels(const TSetCalculation& calculation, const TLevelSet& set);

// A session's pivot points for the main window's last calculation: from its
// high and low and the close (and the open, where given) typed, in its
// precision and separator, in the decimal arithmetic. Throws as
// CalculatePivots.
TSetLevels CalculatePivotLevels(const TSetCalculation& calculation, TPivotKind kind, const std::string& close,
                                const std::optional<std::string>& open);

// What the chart draws of the levels.
TChartLevels ChartLevels(const TSetLevels& levels, char separator);

}  // namespace octaro
