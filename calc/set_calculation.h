#pragma once
// A level set calculated in either arithmetic: its ratios read once, for as
// many ranges as there are (the window's last calculation, each batch row);
// and its levels as every output presents them.
#include <span>
#include <string>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/decimal_levels.h"
#include "calc/levels.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "calc/result_texts.h"

namespace octaro {

class TPreparedSet {
 public:
  // Throws std::invalid_argument for a set that ParseRatio or RatioCountFault
  // refuses.
  explicit TPreparedSet(TLevelSet set);

  const TLevelSet& Set() const { return set_; }
  // Whether this is the fourteen levels.
  bool IsStandard() const { return standard_; }
  std::span<const TWorking> ClassicRatios() const { return classic_; }
  std::span<const TDecimalRatio> DecimalRatios() const { return decimal_; }

 private:
  TLevelSet set_;
  bool standard_ = false;
  std::vector<TWorking> classic_;
  std::vector<TDecimalRatio> decimal_;
};

// The set's texts for the range by the precision, in the arithmetic, into
// `texts` (cleared first): the range's, then each level's; or the first
// error, as CalculateLevels raises them.
void CalculateSetTexts(const TRangeInput& input, const TPreparedSet& set, const TPrecision& precision,
                       TArithmetic arithmetic, char separator, TResultTexts& texts);

// The ratio as the arithmetic takes it, with the separator: "0.33333" in the
// classic one, "1/3" in the decimal one.
std::string RatioText(const TRatio& ratio, TArithmetic arithmetic, char separator);

// A level as the command, the level set window and the saved levels show it.
struct TLevelText {
  std::string Caption;  // RatioCaption: the trader's, else the percentage
  bool Typed = false;   // the trader's caption, which an export writes as text
  std::string Ratio;    // RatioText: as the arithmetic takes it, with the separator
  std::string Text;
};

// Each of the set's levels, in its order, with its text from `texts` as
// CalculateSetTexts wrote them for the set in `arithmetic` (the range's
// first).
std::vector<TLevelText> SetLevelTexts(const TLevelSet& set, TArithmetic arithmetic, const TResultTexts& texts,
                                      char separator);

}  // namespace octaro
