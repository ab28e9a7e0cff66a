#pragma once
// The user's settings file: the instruments (each with its desk) and the
// active one, the level sets and the one shown, in Qt's INI format (QSettings reads it too),
// read and written here without Qt, by the one table of keys in
// settings_keys.h, so that the command reads it too. Reading never writes,
// never waits on the file and never gives up on the valid entries for a bad
// one; what it does not take is kept, and written back as it was.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/ratios.h"
#include "system/file_text.h"
#include "system/instruments.h"
#include "system/own_sets.h"
#include "system/window_place.h"

namespace octaro::system {

// On Linux $XDG_CONFIG_HOME/octaro/octaro.ini, or $HOME/.config/octaro/
// octaro.ini when XDG_CONFIG_HOME is unset, empty or not absolute; on
// Windows %APPDATA%\Octaro\octaro.ini. Empty when the variables it needs are
// unset, empty or not absolute: then there is no file to read or save.
std::filesystem::path SettingsFilePath();

// A larger file is not read, and none is written: a trader's settings take
// a few kilobytes, and the editors refuse what would pass it.
inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// A key this version does not know: its name as QSettings names it (an
// entry's below the entry's number: "colour", "ratios/2/colour"), and its
// value as the file writes it.
struct TKeptKey {
  std::string Key;
  std::string Value;
  friend bool operator==(const TKeptKey&, const TKeptKey&) = default;
};

// An entry of an array that was refused: its number and its keys, as
// written.
struct TRefusedEntry {
  std::string Number;  // "3"; "01" or "x" for one that is not numbered as entries are
  std::vector<TKeptKey> Keys;
  friend bool operator==(const TRefusedEntry&, const TRefusedEntry&) = default;
};

// What the file holds beyond what this version takes from it: all of it is
// written back at every save. An array's refused entries follow its valid
// ones, renumbered where they had a number, under the key they had where
// they had none.
struct TKept {
  // The keys of no entry: of [General], of the arrays but their size
  // ("instruments/colour"), of the sections this version does not know
  // ("window/x").
  std::vector<TKeptKey> Keys;
  // The keys of each valid entry that this version does not know, by the
  // entry's id.
  std::map<std::string, std::vector<TKeptKey>, std::less<>> InstrumentKeys, LevelSetKeys;
  std::vector<TRefusedEntry> RefusedInstruments, RefusedLevelSets;
  friend bool operator==(const TKept&, const TKept&) = default;
};

struct TSettings {
  std::vector<TInstrument> Instruments;       // Standard first
  std::string Active;                         // the name of one of Instruments
  std::vector<TOwnSet> LevelSets;             // the user's own, without the built-in ones
  std::string ActiveLevelSet;                 // the name of a built-in set or one of LevelSets
  bool LevelSetShown = false;                 // whether the level set window was open
  std::optional<TWindowPlace> LevelSetPlace;  // where it was, where it was kept
  TKept Kept;
  // One phrase for each entry left out, naming it and why; none ends in a
  // full stop.
  std::vector<std::string> Skipped;
  // Why the file was not read at all; empty when it was (or when there is
  // none).
  std::string Problem;
  // Whether anything at all is at the file's path.
  bool Exists = false;
  // Whether the file holds what a file written from these settings would
  // not (a comment, a line that is not INI, a key given twice, a refused
  // choice of the active instrument or set, or everything, where it was not
  // read): a copy of it is kept before it is replaced.
  bool CopyFirst = false;
  bool ReadInFull() const { return Problem.empty() && Skipped.empty(); }
};

// What a new user starts with: Standard and the ready-made instruments
// (known by their names: ProvisionalId), Standard active, no sets of their
// own, the Standard set chosen and its window closed.
TSettings DefaultSettings();

// The settings in `file`. No file, or a file without instruments: Standard
// and the ready-made ones. A file that is not a regular file, is larger than
// kMaxSettingsFileBytes, cannot be read, is not UTF-8 text or is not INI (no
// line of it a [section] or a key=value): the same, and Problem says why.
// Otherwise Standard, then each valid instrument in the order of its number
// in the file, up to kMaxInstruments; the user's level sets likewise, up to
// kMaxLevelSets. Refused whole, named in Skipped and kept: each entry whose
// number is not one (01, x), each instrument that is not valid (no name, a
// name InstrumentNameFault refuses, decimals or a tick the command would
// refuse, neither or both of them, an id IdFault refuses or another's),
// each level set with a ratio so numbered or that LevelSetFault refuses
// (its levels would mislead without the one left out). Left out and named:
// each line that is not INI (and what stands under a section whose "]" is
// missing), an active instrument or set that is not among them (Standard is
// active then), a window state that is neither true nor false, a key of an
// instrument's desk that DeskKeys refuses (its default stands; the
// instrument is kept).
//
// An entry without an id of its own is known by its name until it is given
// one (GiveIds): the id ProvisionalId gives.
TSettings ReadSettings(const std::filesystem::path& file);

// The same from a file as ReadFileText read it (with a limit of
// kMaxSettingsFileBytes or more).
TSettings SettingsFromFile(const TFileText& file);

// The same from the text of a file read, or a Problem.
TSettings SettingsFromText(std::string_view text);

// The file's text for the settings: every key of the tables that does not
// hold its default, and everything kept; of Standard only its desk is
// stored, in [standard]. Lines
// end with LF on every system. Read back, it gives the same settings, and
// written again the same text.
std::string SettingsText(const TSettings& settings);

// What to tell the user about the settings read from `file`, in a few
// lines: why the file was not read, or the entries that were skipped (the
// first ten, then how many more) and what becomes of them. Empty when the
// file was read in full.
std::string SettingsReport(const std::filesystem::path& file, const TSettings& settings);

// The id of an entry the file gives none: from its name. It is never
// written (no written id has an "=").
std::string ProvisionalId(std::string_view name);
// Whether an id is one to write: not empty, not provisional.
bool IsWrittenId(std::string_view id);
// A new entry's id: sixteen hexadecimal digits, drawn at random.
std::string NewEntryId();
// Gives each instrument and set without an id to write (a new one, a
// provisional one) a new one, drawn at random; what is kept of it follows.
void GiveIds(TSettings& settings);

}  // namespace octaro::system
