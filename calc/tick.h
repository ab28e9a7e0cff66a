#pragma once
// Snapping a value to the tick, the step an instrument's price moves in
// (0.25, 0.0001, 1/32 = 0.03125), exactly: from the working value itself,
// never through a narrower type or through the 18-digit text.
#include <string>
#include <string_view>
#include <variant>

#include "calc/parsed.h"
#include "calc/working.h"

namespace octaro {

struct TTick {
  std::string Digits;  // tick = Digits * 10^-Decimals
  int Decimals = 0;    // as many as the tick's text has
  // 0.25 and 0.250 differ: results are written with the tick's decimals.
  friend bool operator==(const TTick&, const TTick&) = default;
};

// A tick can have at most this many decimals.
inline constexpr int kMaxTickDecimals = 40;

// The tick a price text names (as ParsePriceText reads it): its value must be
// a positive Price, and it may have at most kMaxTickDecimals decimals.
// "0.250" has three decimals, "1E1" none. The faults are TFault's Tick ones.
TParsed<TTick> ParseTick(std::string_view text, char separator);

// The tick as a price text: "0.25", "0.015625", "5".
std::string TickText(const TTick& tick, char separator);

// The multiple of the tick nearest the value, halves away from zero, written
// with the tick's decimals. Zero has no sign.
std::string FormatTickText(const TWorking& value, const TTick& tick, char separator);
// The same text, appended.
void AppendTickText(std::string& text, const TWorking& value, const TTick& tick, char separator);

}  // namespace octaro
