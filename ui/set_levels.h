#pragma once
// A level set's levels for the main window's last calculation, as the level
// set window shows them: texts for its table, prices near enough to draw.
#include <QString>
#include <optional>
#include <vector>

#include "calc/level_set.h"
#include "calc/levels.h"
#include "calc/precision.h"

namespace octaro {

// What the main window's results were calculated from, and how they are
// written.
struct TSetCalculation {
  TRangeInput Input;
  TPrecision Precision;
  char Separator = '.';
};

struct TSetLevel {
  QString Caption;
  QString Ratio;  // with the separator in force
  QString Text;   // the level, as the main window writes its levels
  double Price = 0;
};

struct TSetLevels {
  std::vector<TSetLevel> Levels;  // in the set's order
  double Low = 0;
  double High = 0;
  std::optional<double> Start;  // none without a start price
};

// Throws as CalculateLevels for inputs it refuses, and std::invalid_argument
// for a set RatioValues refuses.
TSetLevels CalculateSetLevels(const TSetCalculation& calculation, const TLevelSet& set);

}  // namespace octaro
