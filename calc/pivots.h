#pragma once
// Pivot points: the levels that a trading session's high, low and close (and
// for DeMark its open) give for the next session, by the formulas traders
// publish for each kind. In the decimal arithmetic: each level exact from the
// prices as typed (P = (H + L + C) / 3 is an exact third, never a finite
// decimal) and rounded once, to the precision, a half away from zero; so a
// level is never a rounded P carried on.
//
// The prices are read as the decimal levels read theirs (the same errors,
// magnitude limits and zero below the smallest Price): the low, the high,
// the range high - low as a Price, the close, the open where given, and then
// the high must lie above the low. The close and the open may lie outside
// the range (a session can gap).
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/parsed.h"
#include "calc/precision.h"
#include "calc/result_texts.h"
#include "calc/working.h"

namespace octaro {

enum class TPivotKind { Classic, Woodie, Camarilla, Fibonacci, DeMark };

inline constexpr std::array<TPivotKind, 5> kPivotKinds{TPivotKind::Classic, TPivotKind::Woodie, TPivotKind::Camarilla,
                                                       TPivotKind::Fibonacci, TPivotKind::DeMark};

// "classic", "woodie", "camarilla", "fibonacci", "demark".
std::string_view PivotKindName(TPivotKind kind);

// The kind a name gives; NotAPivotKind for any other text.
TParsed<TPivotKind> ParsePivotKind(std::string_view name);

// Whether the kind needs the session's open: DeMark's, whose X depends on
// whether the close lies below, above or at the open.
bool NeedsOpen(TPivotKind kind);

struct TPivotInput {
  std::string HighText;
  std::string LowText;
  std::string CloseText;
  // Read wherever given, used by DeMark alone, which needs it.
  std::optional<std::string> OpenText{};
};

// A level's name and how it is calculated, with "." in its numbers.
struct TPivotLevel {
  std::string_view Name;     // "R1", "P"
  std::string_view Formula;  // "R1 = 2P − L"
};

// Camarilla's R4 to S4.
inline constexpr std::size_t kMaxPivotLevels = 9;

// The kind's levels from the top down: R3, R2, R1, P, S1, S2, S3; Woodie's
// R2 to S2, Camarilla's R4 to S4, DeMark's R1, P and S1 (its formulas in X).
std::span<const TPivotLevel> PivotLevels(TPivotKind kind);

// Each level's text, from the top down, written by the precision after
// what `texts` holds; or the first error met, before any text is written:
// EInvalidPriceText, EPriceOverflow, EHighNotAboveLow. Throws
// std::invalid_argument for DeMark without an open.
void CalculatePivotTexts(const TPivotInput& input, TPivotKind kind, const TPrecision& precision, char separator,
                         TResultTexts& texts);

// A level calculated, for a window to list and draw.
struct TPivotValue {
  std::string_view Name;
  std::string Formula;  // with the separator; DeMark's names the X that the close and the open chose
  std::string Text;     // written by the precision
  TWorking Value = 0;   // the number Text writes, the nearest working value: where a chart puts the level
};

// Every level from the top down, as CalculatePivotTexts writes them and with
// the same errors.
std::vector<TPivotValue> CalculatePivots(const TPivotInput& input, TPivotKind kind, const TPrecision& precision,
                                         char separator);

}  // namespace octaro
