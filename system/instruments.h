#pragma once
// A trader's instruments: each a name and the precision its prices are
// written in, decimals or a tick. "Standard", two decimals, is always there,
// always first, and cannot be changed: with it the window behaves as it
// always has.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/levels.h"
#include "calc/precision.h"
#include "system/names.h"

namespace octaro::system {

// What the trader last had in the window for an instrument, to have it back
// at its next pick: the prices as typed, the direction, the level set (or
// pivot points) shown with it (empty: none chosen for it), and the
// session's close and open typed for pivot points.
struct TInstrumentDesk {
  TRangeInput Range;
  std::string LevelSet;
  std::string CloseText{};
  std::string OpenText{};
  friend bool operator==(const TInstrumentDesk&, const TInstrumentDesk&) = default;
};

// In characters: a longer price text is not kept for the next time (no
// instrument has prices of that length).
inline constexpr std::size_t kMaxKeptPriceLength = 256;

// Why a price as typed is not kept in a desk, as a phrase; empty when it
// is: longer than kMaxKeptPriceLength, or with a character that cannot be
// seen (which the settings file would not show as it is).
std::string KeptPriceFault(std::string_view text);

struct TInstrument {
  std::string Name;
  TPrecision Precision;
  // What the instrument is known by through renames and moves, in the
  // settings file and between windows (settings_file.h); empty for
  // Standard and for one not kept yet.
  std::string Id{};
  TInstrumentDesk Desk{};
  friend bool operator==(const TInstrument&, const TInstrument&) = default;
};

// Alike as the trader set them up: name, precision and identity, whatever
// their desks hold.
bool SameInstrument(const TInstrument& a, const TInstrument& b);
bool SameInstruments(const std::vector<TInstrument>& a, const std::vector<TInstrument>& b);

inline constexpr std::string_view kStandardName = "Standard";
// The user's own, besides Standard.
inline constexpr std::size_t kMaxInstruments = 100;

TInstrument StandardInstrument();

// Standard, then the ready-made instruments a new user starts with.
std::vector<TInstrument> DefaultInstruments();

// "1 decimal", "5 decimals", "tick 0.25"; brief: "1 dp", "5 dp", "tick 0.25".
std::string PrecisionText(const TPrecision& precision, char separator, bool brief = false);

// "EUR/USD · 5 decimals".
std::string InstrumentText(const TInstrument& instrument, char separator);

// Why `name` cannot name an instrument beside those named `others`, as a
// phrase without a full stop (NameFault); empty when it can.
std::string InstrumentNameFault(std::string_view name, const std::vector<std::string>& others);

}  // namespace octaro::system
