#pragma once
// The keys of the settings file, each declared once, as KConfig's .kcfg
// declares a setting: its name, its type, the values it may take, what its
// absence means, a rule of its own, and where its value goes. The reader
// and the writer (settings_file.h) both go by these tables, so a key kept
// for a new setting is one row here.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/ratios.h"
#include "system/instruments.h"
#include "system/own_sets.h"
#include "system/window_place.h"

namespace octaro::system {

struct TSettings;

enum class TKeyType {
  Text,     // a single text, as the key's rule allows
  Integer,  // a whole number from Min to Max, in digits without a leading zero; a minus where Min is below 0
  Boolean,  // true or false
  Choice,   // one of Choices
};

template <typename Record>
struct TKey {
  // Below its entry's number ("name"), or its group's ("active").
  std::string_view Name;
  TKeyType Type = TKeyType::Text;
  // How a message names its value: "the decimals", "whether the level set
  // window is open".
  std::string_view Label;
  int Min = 0, Max = 0;                         // Integer: the values it may take
  std::span<const std::string_view> Choices{};  // Choice: the values it may take
  // What its absence means; a key with none leaves the record as it is
  // when absent, or, Required, refuses it. A value equal to it is not
  // written.
  std::optional<std::string_view> Default{};
  bool Required = false;
  // The record's name: a message names the entry by it once it is read.
  bool Names = false;
  // What a value breaks beyond its type, as a phrase; empty when nothing.
  std::string (*Rule)(std::string_view text) = nullptr;
  // What is written for a record; nothing leaves the key out.
  std::optional<std::string> (*Get)(const Record&) = nullptr;
  // A value that passed the checks, into a record.
  void (*Put)(Record&, std::string_view text) = nullptr;
};

// The keys of [General]: the active instrument and level set and whether
// the level set window is open.
std::span<const TKey<TSettings>> GeneralKeys();
// The keys of an entry of [instruments]: its id, name, and decimals or tick
// (one of them: the reader's rule).
std::span<const TKey<TInstrument>> InstrumentKeys();
// The keys of an instrument's desk: below its entry's number, and for
// Standard in [standard]. A refused one is left out and named, never the
// instrument with it.
std::span<const TKey<TInstrumentDesk>> DeskKeys();
// The keys of a window's place, in [levelsetwindow] for the level set
// window: all four numbers, or the place is not taken.
std::span<const TKey<TWindowPlace>> PlaceKeys();
// The keys of an entry of [levelsets] but its ratios: its id, name and
// where its levels are measured from.
std::span<const TKey<TOwnSet>> LevelSetKeys();
// The keys of an entry of a level set's ratios: the ratio and its caption.
std::span<const TKey<TRatio>> RatioKeys();

// The rule of an id: 1 to 32 ASCII letters, digits, "-" or "_".
std::string IdFault(std::string_view id);

}  // namespace octaro::system
