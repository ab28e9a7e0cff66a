#pragma once
// The user's settings file: the instruments and the active one, the level
// sets and the one shown, as the window saves them through QSettings in its
// INI format, read here without Qt so that the command reads them too. Reading never writes, never waits
// on the file and never gives up on the valid entries for a bad one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "calc/level_set.h"
#include "system/instruments.h"

namespace octaro::system {

// On Linux $XDG_CONFIG_HOME/octaro/octaro.ini, or $HOME/.config/octaro/
// octaro.ini when XDG_CONFIG_HOME is unset, empty or not absolute; on
// Windows %APPDATA%\Octaro\octaro.ini. Empty when the variables it needs are
// unset, empty or not absolute: then there is no file to read or save.
std::filesystem::path SettingsFilePath();

// A larger file is not read: the window writes a few kilobytes at most.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

struct TSettings {
  std::vector<TInstrument> Instruments;  // Standard first
  std::string Active;                    // the name of one of Instruments
  std::vector<TLevelSet> LevelSets;      // the user's own, without the built-in ones
  std::string ActiveLevelSet;            // the name of a built-in set or one of LevelSets
  bool LevelSetShown = false;            // whether the level set window was open
  // One phrase for each entry left out, naming it and why; none ends in a
  // full stop.
  std::vector<std::string> Skipped;
  // Why the file was not read at all; empty when it was (or when there is
  // none).
  std::string Problem;
  // Whether anything at all is at the file's path.
  bool Exists = false;
  bool ReadInFull() const { return Problem.empty() && Skipped.empty(); }
};

// What a new user starts with: Standard and the ready-made instruments,
// Standard active, no sets of their own, the Standard set chosen and its
// window closed.
TSettings DefaultSettings();

// The settings in `file`. No file, or a file without instruments: Standard
// and the ready-made ones. A file that is not a regular file, is larger than
// kMaxSettingsFileBytes, cannot be read or is not INI (no line of it a
// [section] or a key=value): the same, and Problem says why. Otherwise
// Standard, then each valid instrument in the order of its number in the
// file, up to kMaxInstruments; the user's level sets likewise, up to
// kMaxLevelSets. Left out and named in Skipped: each line that is not INI
// (and what stands under a section whose "]" is missing), each instrument
// that is not valid (no name, a name InstrumentNameFault refuses, decimals or
// a tick the command would refuse, neither or both of them), each level set
// that LevelSetFault refuses (the whole set: its levels would mislead without
// the ratio left out), an active instrument or set that is not among them
// (Standard is active then), and a window state that is neither true nor
// false.
TSettings ReadSettings(const std::filesystem::path& file);

// The same from the text of a file read, or a Problem.
TSettings SettingsFromText(std::string_view text);

// What to tell the user about the settings read from `file`, in a few
// lines: why the file was not read, or the entries that were skipped (the
// first ten, then how many more); and that the file is left as it is until
// a setting is changed. Empty when the file was read in full.
std::string SettingsReport(const std::filesystem::path& file, const TSettings& settings);

}  // namespace octaro::system
