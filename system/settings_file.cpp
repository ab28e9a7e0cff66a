#include "system/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "calc/visible_text.h"
#include "system/composed.h"
#include "system/file_text.h"
#include "system/ini_text.h"
#include "system/settings_keys.h"

namespace octaro::system {

namespace {

constexpr std::string_view kInstrumentsGroup = "instruments";
constexpr std::string_view kLevelSetsGroup = "levelsets";
constexpr std::string_view kRatiosGroup = "ratios";
constexpr std::string_view kSize = "size";
// Standard's desk: Standard has no entry of its own.
constexpr std::string_view kStandardGroup = "standard";
constexpr std::string_view kLevelSetWindowGroup = "levelsetwindow";
// Where a place read lacks a coordinate.
constexpr int kNoCoordinate = std::numeric_limits<int>::min();

// ---- Reading. ----

// Whether the text is UTF-8: no byte that cannot begin or continue a
// character, no overlong form, no surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80                   ? 1
                               : byte >= 0xC2 && byte < 0xE0 ? 2
                               : byte >= 0xE0 && byte < 0xF0 ? 3
                               : byte >= 0xF0 && byte < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
    if ((byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0) || (byte == 0xF0 && second < 0x90) ||
        (byte == 0xF4 && second >= 0x90))
      return false;
    i += length;
  }
  return true;
}

// The keys of one entry of an array, below its number: "name",
// "ratios/2/ratio".
using TFields = std::map<std::string, const TIniValue*, std::less<>>;

const TIniValue* ValueOf(const TIniValue& value) { return &value; }
const TIniValue* ValueOf(const TIniValue* value) { return value; }

struct TRawEntry {
  std::string Number;                // as written
  std::optional<std::size_t> Value;  // where it is a number as entries are numbered: 1 to 999999999
  TFields Fields;
};

std::optional<std::size_t> EntryNumber(std::string_view text) {
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  std::size_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number;
}

// The entries of the array `group` in `keys`: those numbered as entries
// are, in the order of their numbers,
// then the others in the order of their keys. Nothing when there is no such
// array at all. The keys of the group that belong to no entry, but its
// size, go to `loose`, with their group.
template <typename Keys>
std::optional<std::vector<TRawEntry>> ArrayEntries(const Keys& keys, std::string_view group,
                                                   std::vector<TKeptKey>& loose) {
  const std::string prefix = std::string(group) + "/";
  std::map<std::string, TRawEntry, std::less<>> unnumbered;
  std::map<std::size_t, TRawEntry> numbered;
  bool array = false;
  for (auto at = keys.lower_bound(prefix); at != keys.end() && std::string_view(at->first).starts_with(prefix); ++at) {
    array = true;
    const std::string_view key = std::string_view(at->first).substr(prefix.size());
    const std::size_t slash = key.find('/');
    if (slash == std::string_view::npos) {
      if (key != kSize) loose.push_back({at->first, ValueOf(at->second)->Written});
      continue;
    }
    const std::string_view number = key.substr(0, slash);
    const std::optional<std::size_t> value = EntryNumber(number);
    TRawEntry& entry = value ? numbered[*value] : unnumbered[std::string(number)];
    entry.Number = number;
    entry.Value = value;
    entry.Fields[std::string(key.substr(slash + 1))] = ValueOf(at->second);
  }
  if (!array) return std::nullopt;
  std::vector<TRawEntry> entries;
  for (auto& [number, entry] : numbered) entries.push_back(std::move(entry));
  for (auto& [number, entry] : unnumbered) entries.push_back(std::move(entry));
  return entries;
}

std::string NumberFault(const TRawEntry& entry) {
  return "the number " + Quoted(entry.Number) + " is not a whole number from 1 to 999999999 without a leading zero";
}

// Why a value does not do for its key, as a phrase; empty when it does.
template <typename Record>
std::string ValueFault(const TKey<Record>& key, const TIniValue& value) {
  const std::string label(key.Label);
  if (!value.IsText) return label + " is not a single text";
  const std::string& text = value.Text;
  switch (key.Type) {
    case TKeyType::Integer: {
      const bool negative = key.Min < 0 && text.starts_with('-');
      const std::string_view magnitude = std::string_view(text).substr(negative ? 1 : 0);
      const bool digits = !magnitude.empty() && magnitude.size() <= 9 &&
                          (magnitude == "0" ? !negative : magnitude[0] != '0') &&
                          std::all_of(magnitude.begin(), magnitude.end(), [](char c) { return c >= '0' && c <= '9'; });
      const int number = digits ? std::stoi(text) : std::numeric_limits<int>::min();
      if (number < key.Min || number > key.Max)
        return label + " must be a number from " + std::to_string(key.Min) + " to " + std::to_string(key.Max) +
               ", not " + Quoted(text);
      return {};
    }
    case TKeyType::Boolean:
    case TKeyType::Choice: {
      if (std::find(key.Choices.begin(), key.Choices.end(), text) != key.Choices.end()) return {};
      if (key.Type == TKeyType::Boolean) return label + " is neither true nor false";
      std::string choices;
      for (std::size_t i = 0; i < key.Choices.size(); ++i)
        choices += (i == 0 ? "" : i + 1 == key.Choices.size() ? " or " : ", ") + std::string(key.Choices[i]);
      return label + " must be " + choices + ", not " + Quoted(text);
    }
    case TKeyType::Text:
      return key.Rule != nullptr ? key.Rule(text) : std::string();
  }
  return {};
}

// The record from an entry's fields by the table of its keys, in the
// table's order; `label` names the entry in messages ("instrument 3"), and
// its name too once read. Returns the first fault, as a message; empty when
// there is none. The fields taken go to `taken`.
template <typename Record>
std::string ReadRecord(const TFields& fields, std::span<const TKey<Record>> keys, std::string& label, Record& record,
                       std::set<std::string, std::less<>>& taken) {
  for (const TKey<Record>& key : keys) {
    const auto found = fields.find(key.Name);
    if (found == fields.end()) {
      if (key.Required) return label + " has no " + std::string(key.Name);
      if (key.Default) key.Put(record, *key.Default);
      continue;
    }
    taken.emplace(key.Name);
    if (const std::string fault = ValueFault(key, *found->second); !fault.empty()) return label + ": " + fault;
    key.Put(record, found->second->Text);
    if (key.Names) label += " (" + Quoted(found->second->Text) + ")";
  }
  return {};
}

// The fields of an entry as written, for an entry kept as it is.
std::vector<TKeptKey> Written(const TFields& fields, const std::set<std::string, std::less<>>& taken = {}) {
  std::vector<TKeptKey> keys;
  for (const auto& [key, value] : fields)
    if (!taken.contains(key)) keys.push_back({key, value->Written});
  return keys;
}

// The keys of a table that `values` holds below `prefix`, each on its own:
// a refused one is left out, its default kept, and named after `label`.
// Each key found goes to `taken`, with its prefix.
template <typename Values, typename Record>
void ReadEachKey(const Values& values, std::string_view prefix, std::span<const TKey<Record>> keys,
                 std::string_view label, Record& record, std::set<std::string, std::less<>>& taken,
                 TSettings& settings) {
  for (const TKey<Record>& key : keys) {
    const std::string name = std::string(prefix) + std::string(key.Name);
    const auto found = values.find(name);
    if (found == values.end()) continue;
    taken.insert(name);
    if (const std::string fault = ValueFault(key, *ValueOf(found->second)); !fault.empty()) {
      settings.Skipped.push_back(label.empty() ? fault : std::string(label) + ": " + fault);
      settings.CopyFirst = true;
      continue;
    }
    key.Put(record, ValueOf(found->second)->Text);
  }
}

// Why an entry's id cannot be kept beside those already kept; empty when
// it can.
std::string IdTaken(std::string_view id, const std::set<std::string, std::less<>>& ids, std::string_view thing) {
  if (id.empty() || !ids.contains(id)) return {};
  return "there is already " + std::string(thing) + " with the id " + Quoted(id);
}

void ReadInstruments(const TIniFile& ini, TSettings& settings) {
  const auto entries = ArrayEntries(ini.Values, kInstrumentsGroup, settings.Kept.Keys);
  if (!entries) return;  // the ready-made ones
  settings.Instruments = {StandardInstrument()};
  std::vector<std::string> names{std::string(kStandardName)};
  std::set<std::string, std::less<>> ids;
  for (const TRawEntry& entry : *entries) {
    const std::string which = "instrument " + (entry.Value ? entry.Number : Quoted(entry.Number));
    std::string label = which;
    TInstrument instrument;
    std::set<std::string, std::less<>> taken;
    std::string fault = entry.Value ? ReadRecord(entry.Fields, InstrumentKeys(), label, instrument, taken)
                                    : which + ": " + NumberFault(entry);
    if (fault.empty()) {
      const bool decimals = taken.contains("decimals"), tick = taken.contains("tick");
      if (decimals && tick) fault = label + " has both decimals and a tick";
      else if (!decimals && !tick) fault = label + " has neither decimals nor a tick";
    }
    if (fault.empty())
      if (const std::string other = InstrumentNameFault(instrument.Name, names); !other.empty())
        fault = which + ": " + other;
    if (fault.empty())
      if (const std::string other = IdTaken(instrument.Id, ids, "an instrument"); !other.empty())
        fault = label + ": " + other;
    if (fault.empty() && names.size() > kMaxInstruments)
      fault = label + ": there are already " + std::to_string(kMaxInstruments) + " instruments besides " +
              std::string(kStandardName);
    if (!fault.empty()) {
      settings.Skipped.push_back(fault);
      settings.Kept.RefusedInstruments.push_back({entry.Number, Written(entry.Fields)});
      continue;
    }
    ReadEachKey(entry.Fields, "", DeskKeys(), label, instrument.Desk, taken, settings);
    if (instrument.Id.empty()) instrument.Id = ProvisionalId(instrument.Name);
    ids.insert(instrument.Id);
    names.push_back(instrument.Name);
    if (std::vector<TKeptKey> unknown = Written(entry.Fields, taken); !unknown.empty())
      settings.Kept.InstrumentKeys[instrument.Id] = std::move(unknown);
    settings.Instruments.push_back(std::move(instrument));
  }
}

// A set and its ratios, or why it is refused; the ratios' keys this
// version does not know go to `unknown`, below "ratios/<its place>/".
std::string ReadLevelSet(const TRawEntry& entry, std::string& label, TOwnSet& set, std::vector<TKeptKey>& unknown) {
  if (!entry.Value) return label + ": " + NumberFault(entry);
  std::set<std::string, std::less<>> taken;
  if (std::string fault = ReadRecord(entry.Fields, LevelSetKeys(), label, set, taken); !fault.empty()) return fault;
  std::vector<TKeptKey> loose;
  const auto ratios = ArrayEntries(entry.Fields, kRatiosGroup, loose);
  for (const TRawEntry& ratio : ratios.value_or(std::vector<TRawEntry>{})) {
    std::string level = "level " + (ratio.Value ? ratio.Number : Quoted(ratio.Number));
    if (!ratio.Value) return label + ": " + level + ": " + NumberFault(ratio);
    TRatio read;
    std::set<std::string, std::less<>> ratioTaken;
    if (std::string fault = ReadRecord(ratio.Fields, RatioKeys(), level, read, ratioTaken); !fault.empty())
      return label + ": " + fault;
    const std::string place = std::string(kRatiosGroup) + "/" + std::to_string(set.Set.Ratios.size() + 1) + "/";
    for (TKeptKey& key : Written(ratio.Fields, ratioTaken)) unknown.push_back({place + key.Key, std::move(key.Value)});
    set.Set.Ratios.push_back(std::move(read));
  }
  // What is not the ratios' is the set's.
  for (TKeptKey& key : Written(entry.Fields, taken))
    if (!key.Key.starts_with(std::string(kRatiosGroup) + "/")) unknown.push_back(std::move(key));
  for (const TKeptKey& key : loose) unknown.push_back(key);
  return {};
}

void ReadLevelSets(const TIniFile& ini, TSettings& settings) {
  const auto entries = ArrayEntries(ini.Values, kLevelSetsGroup, settings.Kept.Keys);
  std::vector<std::string> names;
  std::set<std::string, std::less<>> ids;
  for (const TRawEntry& entry : entries.value_or(std::vector<TRawEntry>{})) {
    const std::string which = "level set " + (entry.Value ? entry.Number : Quoted(entry.Number));
    std::string label = which;
    TOwnSet set;
    std::vector<TKeptKey> unknown;
    std::string fault = ReadLevelSet(entry, label, set, unknown);
    if (fault.empty())
      if (const std::string rule = LevelSetFault(set.Set, names); !rule.empty()) fault = label + ": " + rule;
    if (fault.empty())
      if (const std::string other = IdTaken(set.Id, ids, "a level set"); !other.empty()) fault = label + ": " + other;
    if (fault.empty() && names.size() == kMaxLevelSets)
      fault = label + ": there are already " + std::to_string(kMaxLevelSets) + " level sets besides the built-in ones";
    if (!fault.empty()) {
      settings.Skipped.push_back(fault);
      settings.Kept.RefusedLevelSets.push_back({entry.Number, Written(entry.Fields)});
      continue;
    }
    if (set.Id.empty()) set.Id = ProvisionalId(set.Set.Name);
    ids.insert(set.Id);
    names.push_back(set.Set.Name);
    if (!unknown.empty()) settings.Kept.LevelSetKeys[set.Id] = std::move(unknown);
    settings.LevelSets.push_back(std::move(set));
  }
}

// [General]'s keys and Standard's desk by their tables, a refused one left
// at its default; the keys of no array and no entry are kept.
void ReadGeneral(const TIniFile& ini, TSettings& settings) {
  std::set<std::string, std::less<>> taken;
  ReadEachKey(ini.Values, "", GeneralKeys(), "", settings, taken, settings);
  ReadEachKey(ini.Values, std::string(kStandardGroup) + "/", DeskKeys(), kStandardName,
              settings.Instruments.front().Desk, taken, settings);
  const std::string placePrefix = std::string(kLevelSetWindowGroup) + "/";
  TWindowPlace place;
  place.X = place.Y = kNoCoordinate;
  const std::size_t before = taken.size();
  ReadEachKey(ini.Values, placePrefix, PlaceKeys(), "the level set window's place", place, taken, settings);
  if (place.X != kNoCoordinate && place.Y != kNoCoordinate && place.Width > 0 && place.Height > 0) {
    settings.LevelSetPlace = place;
  } else if (taken.size() > before) {
    settings.Skipped.push_back("the level set window's place: it takes x, y, width and height");
    settings.CopyFirst = true;
  }
  for (const auto& [key, value] : ini.Values) {
    const std::string_view group = std::string_view(key).substr(0, key.find('/'));
    if (!taken.contains(key) && (group == key || (group != kInstrumentsGroup && group != kLevelSetsGroup)))
      settings.Kept.Keys.push_back({key, value.Written});
  }
}

// The active instrument or set, if it is among them; else the fallback,
// and a phrase for what was there.
template <typename Known>
void CheckActive(std::string& active, std::string_view what, const Known& known, std::string_view fallback,
                 TSettings& settings) {
  if (const std::optional<std::string> found = known(active)) {
    active = *found;
    return;
  }
  settings.Skipped.push_back("the active " + std::string(what) + " " + Quoted(active) + " is not among the " +
                             std::string(what) + "s");
  settings.CopyFirst = true;
  active = fallback;
}

// ---- Writing. ----

// The lines of a record's keys, each below `prefix`, by its table.
template <typename Record>
void WriteRecord(std::string& text, std::string_view prefix, std::span<const TKey<Record>> keys, const Record& record) {
  for (const TKey<Record>& key : keys) {
    const std::optional<std::string> value = key.Get(record);
    if (!value || (key.Default && *value == *key.Default)) continue;
    text += IniKey(std::string(prefix) + std::string(key.Name)) + "=" + IniValue(*value) + "\n";
  }
}

void WriteKept(std::string& text, std::string_view prefix, const std::vector<TKeptKey>& keys) {
  for (const TKeptKey& key : keys) text += IniKey(std::string(prefix) + key.Key) + "=" + key.Value + "\n";
}

// An array's entries, each by `write` below its number; then the refused
// ones and the array's own kept keys; then its size.
template <typename Entry, typename Write>
std::string ArrayText(const std::vector<Entry>& entries, const std::vector<TRefusedEntry>& refused,
                      const std::vector<TKeptKey>& loose, Write write) {
  std::string text;
  std::size_t number = 0;
  for (const Entry& entry : entries) write(text, std::to_string(++number) + "/", entry);
  for (const TRefusedEntry& entry : refused)
    WriteKept(text, (EntryNumber(entry.Number) ? std::to_string(++number) : entry.Number) + "/", entry.Keys);
  WriteKept(text, "", loose);
  return text + std::string(kSize) + "=" + std::to_string(number) + "\n";
}

void Section(std::string& text, std::string_view group, const std::string& lines) {
  if (lines.empty()) return;
  if (!text.empty()) text += '\n';
  text += IniSection(group) + "\n" + lines;
}

}  // namespace

TSettings DefaultSettings() {
  TSettings settings;
  settings.Instruments = DefaultInstruments();
  for (TInstrument& instrument : settings.Instruments)
    if (instrument.Name != kStandardName) instrument.Id = ProvisionalId(instrument.Name);
  settings.Active = kStandardName;
  settings.ActiveLevelSet = StandardLevelSet().Name;
  return settings;
}

TSettings ReadSettings(const std::filesystem::path& file) {
  return SettingsFromFile(file.empty() ? TFileText{} : ReadFileText(file, kMaxSettingsFileBytes));
}

TSettings SettingsFromFile(const TFileText& file) {
  const std::string problem = file.Problem.empty() && file.Text.size() > kMaxSettingsFileBytes
                                  ? LargerThanText(kMaxSettingsFileBytes)
                                  : file.Problem;
  TSettings settings = file.Exists && problem.empty() ? SettingsFromText(file.Text) : DefaultSettings();
  settings.Exists = file.Exists;
  if (!problem.empty()) {
    settings.Problem = problem;
    settings.CopyFirst = true;
  }
  return settings;
}

TSettings SettingsFromText(std::string_view text) {
  TSettings settings = DefaultSettings();
  if (!IsUtf8(text)) {
    // Windows' editors may save a file as UTF-16, with its byte-order mark.
    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    settings.Problem = utf16 ? "is UTF-16 text, not UTF-8" : "is not UTF-8 text";
    settings.CopyFirst = true;
    return settings;
  }
  const TIniFile ini = ParseIni(text);
  const auto notUnderstood = [](std::size_t line) {
    return "line " + std::to_string(line) + " is neither a [section] nor a key=value";
  };
  if (!ini.BadLines.empty() && !ini.AnyGoodLine) {
    settings.Problem = "is not an INI file: " + notUnderstood(ini.BadLines.front());
    settings.CopyFirst = true;
    return settings;
  }
  for (const std::size_t line : ini.BadLines) settings.Skipped.push_back(notUnderstood(line));
  settings.CopyFirst = ini.Comments || !ini.BadLines.empty();
  ReadInstruments(ini, settings);
  ReadLevelSets(ini, settings);
  ReadGeneral(ini, settings);
  CheckActive(
      settings.Active, "instrument",
      [&](const std::string& name) -> std::optional<std::string> {
        const TInstrument* instrument = FindNamed(settings.Instruments, name, &TInstrument::Name);
        return instrument != nullptr ? std::optional(instrument->Name) : std::nullopt;
      },
      kStandardName, settings);
  CheckActive(
      settings.ActiveLevelSet, "level set",
      [&](const std::string& name) { return ShownName(name, settings.LevelSets); }, StandardLevelSet().Name, settings);
  return settings;
}

std::string SettingsText(const TSettings& settings) {
  std::map<std::string, std::vector<TKeptKey>, std::less<>> groups;
  for (const TKeptKey& key : settings.Kept.Keys) {
    const std::size_t slash = key.Key.find('/');
    const std::string group = slash == std::string::npos ? std::string() : key.Key.substr(0, slash);
    groups[group].push_back({slash == std::string::npos ? key.Key : key.Key.substr(slash + 1), key.Value});
  }
  const auto kept = [&](std::string_view group) {
    const auto found = groups.find(group);
    return found == groups.end() ? std::vector<TKeptKey>() : std::exchange(found->second, {});
  };

  std::string general;
  WriteRecord(general, "", GeneralKeys(), settings);
  WriteKept(general, "", kept(""));
  std::string text;
  Section(text, "", general);

  std::string standard;
  if (!settings.Instruments.empty()) WriteRecord(standard, "", DeskKeys(), settings.Instruments.front().Desk);
  WriteKept(standard, "", kept(kStandardGroup));
  Section(text, kStandardGroup, standard);

  std::string place;
  if (settings.LevelSetPlace) WriteRecord(place, "", PlaceKeys(), *settings.LevelSetPlace);
  WriteKept(place, "", kept(kLevelSetWindowGroup));
  Section(text, kLevelSetWindowGroup, place);

  std::vector<TInstrument> instruments;
  for (const TInstrument& instrument : settings.Instruments)
    if (instrument.Name != kStandardName) instruments.push_back(instrument);
  const auto keptOf = [](const auto& keys, const std::string& id) {
    const auto found = keys.find(id);
    return found == keys.end() ? std::vector<TKeptKey>() : found->second;
  };
  Section(text, kInstrumentsGroup,
          ArrayText(instruments, settings.Kept.RefusedInstruments, kept(kInstrumentsGroup),
                    [&](std::string& lines, const std::string& prefix, const TInstrument& instrument) {
                      WriteRecord(lines, prefix, InstrumentKeys(), instrument);
                      WriteRecord(lines, prefix, DeskKeys(), instrument.Desk);
                      WriteKept(lines, prefix, keptOf(settings.Kept.InstrumentKeys, instrument.Id));
                    }));

  // None of the user's own: no array, as in a file from before there were
  // level sets.
  std::vector<TKeptKey> looseSets = kept(kLevelSetsGroup);
  if (!settings.LevelSets.empty() || !settings.Kept.RefusedLevelSets.empty() || !looseSets.empty())
    Section(text, kLevelSetsGroup,
            ArrayText(settings.LevelSets, settings.Kept.RefusedLevelSets, looseSets,
                      [&](std::string& lines, const std::string& prefix, const TOwnSet& set) {
                        WriteRecord(lines, prefix, LevelSetKeys(), set);
                        const std::string ratios = prefix + std::string(kRatiosGroup) + "/";
                        for (std::size_t i = 0; i < set.Set.Ratios.size(); ++i)
                          WriteRecord(lines, ratios + std::to_string(i + 1) + "/", RatioKeys(), set.Set.Ratios[i]);
                        lines +=
                            IniKey(ratios + std::string(kSize)) + "=" + std::to_string(set.Set.Ratios.size()) + "\n";
                        WriteKept(lines, prefix, keptOf(settings.Kept.LevelSetKeys, set.Id));
                      }));

  for (const auto& [group, keys] : groups) {
    std::string lines;
    WriteKept(lines, "", keys);
    Section(text, group, lines);
  }
  return text;
}

std::string SettingsReport(const std::filesystem::path& file, const TSettings& settings) {
  if (settings.ReadInFull()) return {};
  const std::string named = "The settings file " + VisiblePath(PathText(file));
  if (!settings.Problem.empty())
    return named + " " + settings.Problem +
           "; the ready-made instruments are used.\nThe file is left as it is until a setting is changed.";
  constexpr std::size_t kNamed = 10;
  std::string report = named + " holds settings that were skipped:\n";
  const std::size_t shown = std::min(settings.Skipped.size(), kNamed);
  for (std::size_t i = 0; i < shown; ++i) report += "- " + settings.Skipped[i] + "\n";
  if (settings.Skipped.size() > shown) report += "- and " + std::to_string(settings.Skipped.size() - shown) + " more\n";
  report += "Everything else in it was read. Entries skipped stay in the file as they are.";
  if (settings.CopyFirst)
    report +=
        " A copy of the file is kept as " + Quoted(PathText(file.filename()) + ".bak") + " before a change is saved.";
  return report;
}

std::string ProvisionalId(std::string_view name) { return "=" + Composed(name); }

bool IsWrittenId(std::string_view id) { return !id.empty() && id.front() != '='; }

std::string NewEntryId() {
  static std::mt19937_64 random{std::random_device()()};
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random()));
  return digits;
}

void GiveIds(TSettings& settings) {
  const auto give = [&](std::string& id, auto& keys) {
    if (IsWrittenId(id)) return;
    const std::string given = NewEntryId();
    if (const auto found = keys.find(id); found != keys.end()) {
      auto kept = std::move(found->second);
      keys.erase(found);
      keys[given] = std::move(kept);
    }
    id = given;
  };
  for (TInstrument& instrument : settings.Instruments)
    if (instrument.Name != kStandardName) give(instrument.Id, settings.Kept.InstrumentKeys);
  for (TOwnSet& set : settings.LevelSets) give(set.Id, settings.Kept.LevelSetKeys);
}

}  // namespace octaro::system
