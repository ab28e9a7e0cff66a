#include "system/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "calc/precision.h"
#include "calc/tick.h"
#include "calc/visible_text.h"
#include "system/ascii.h"
#include "system/file_text.h"
#include "system/level_sets.h"

namespace octaro::system {

namespace {

// ---- The INI format as QSettings reads it. ----

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A code point as UTF-8. An escape can name a lone surrogate or a value
// beyond Unicode: they come out as bytes that are not UTF-8, which every
// check of a name refuses and every message shows as escapes.
void AppendCodePoint(std::string& text, std::uint32_t code) {
  const auto byte = [&](std::uint32_t value) { text += static_cast<char>(value); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x110000) {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xFF);
  }
}

// A logical line of the file: where it starts, how long it is and where its
// first "=" outside quotes stands (npos when it has none).
struct TIniLine {
  std::size_t Start = 0;
  std::size_t Length = 0;
  std::size_t Equals = std::string_view::npos;
};

// The next logical line from `position` on, as QSettings splits them: blank
// lines and comment lines (";" or "#" first) are passed over; a line ends at
// a line end outside quotes or at a ";" outside quotes (a comment follows);
// a backslash joins the next character, a line end too, to the line.
std::optional<TIniLine> NextIniLine(std::string_view data, std::size_t& position) {
  TIniLine line;
  std::size_t i = position;
  while (i < data.size() && IsSpace(data[i])) ++i;
  line.Start = i;
  bool inQuotes = false;
  while (i < data.size()) {
    const char c = data[i++];
    if (c == '=') {
      if (!inQuotes && line.Equals == std::string_view::npos) line.Equals = i - 1;
    } else if (IsLineEnd(c)) {
      if (!inQuotes) {
        --i;
        break;
      }
    } else if (c == '\\') {
      if (i < data.size()) {
        const char escaped = data[i++];
        if (i < data.size() && IsLineEnd(escaped) && IsLineEnd(data[i]) && data[i] != escaped) ++i;
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ';' || c == '#') {
      if (i == line.Start + 1) {
        while (i < data.size() && !IsLineEnd(data[i])) ++i;
        while (i < data.size() && IsSpace(data[i])) ++i;
        line.Start = i;
      } else if (c == ';' && !inQuotes) {
        --i;
        break;
      }
    }
  }
  position = i;
  line.Length = i - line.Start;
  if (line.Length == 0) return std::nullopt;
  return line;
}

// A key or section name as written: "\" stands for "/", "%XX" for a
// character up to U+00FF and "%UXXXX" for any other.
std::string UnescapedKey(std::string_view key) {
  std::string result;
  for (std::size_t i = 0; i < key.size();) {
    const char c = key[i];
    if (c == '\\') {
      result += '/';
      ++i;
      continue;
    }
    const std::size_t first = i + 1 < key.size() && key[i + 1] == 'U' ? i + 2 : i + 1;
    const std::size_t digits = first == i + 2 ? 4 : 2;
    std::uint32_t code = 0;
    bool hex = c == '%' && first + digits <= key.size();
    for (std::size_t d = 0; hex && d < digits; ++d) {
      const int value = HexValue(key[first + d]);
      hex = value >= 0;
      code = code * 16 + static_cast<std::uint32_t>(value);
    }
    if (!hex) {
      result += c;
      ++i;
      continue;
    }
    AppendCodePoint(result, code);
    i = first + digits;
  }
  return result;
}

// "a//b/" as "a/b": QSettings' form of a key.
std::string NormalizedKey(std::string_view key) {
  std::string result;
  while (!key.empty()) {
    const std::size_t slash = key.find('/');
    const std::string_view part = key.substr(0, slash);
    if (!part.empty()) (result.empty() ? result : result += '/') += part;
    key.remove_prefix(slash == std::string_view::npos ? key.size() : slash + 1);
  }
  return result;
}

// A value as QSettings reads it: blanks around it dropped, quoted parts
// kept as they are, the escapes of C (\n, \", \\, \xHH, \ooo ...), a
// backslash at a line end joining the next line, an unquoted comma making a
// list, and the "@" forms of typed values.
struct TIniValue {
  std::string Text;
  bool IsText = true;  // false for a list or a typed value
};

TIniValue UnescapedValue(std::string_view data) {
  // The escapes of one letter, and what each stands for.
  constexpr std::string_view kEscaped = "abfnrtv\"?'\\", kMeant = "\a\b\f\n\r\t\v\"?'\\";
  TIniValue value;
  bool inQuotes = false, quoted = false;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t')) ++i;
  };
  skipBlanks();
  std::size_t chopLimit = 0;
  while (i < data.size()) {
    const char c = data[i];
    if (c == '\\') {
      if (++i == data.size()) break;
      const char code = data[i++];
      if (const std::size_t simple = kEscaped.find(code); simple != std::string_view::npos) {
        value.Text += kMeant[simple];
      } else if ((code == 'x' && i < data.size() && HexValue(data[i]) >= 0) || (code >= '0' && code <= '7')) {
        const unsigned base = code == 'x' ? 16 : 8;
        std::uint32_t number = code == 'x' ? 0 : static_cast<std::uint32_t>(code - '0');
        for (; i < data.size(); ++i) {
          const int digit = HexValue(data[i]);
          if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
          // Held beyond Unicode once there, however many digits follow.
          number = std::min<std::uint32_t>(number * base + static_cast<std::uint32_t>(digit), 0x110000);
        }
        AppendCodePoint(value.Text, number);
      } else if (IsLineEnd(code)) {
        if (i < data.size() && IsLineEnd(data[i]) && data[i] != code) ++i;
      }  // any other escaped character is dropped, as QSettings drops it
      chopLimit = value.Text.size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        chopLimit = value.Text.size();
      }
    } else if (c == ',' && !inQuotes) {
      return {{}, false};  // a list
    } else {
      const std::size_t end = std::min(data.find_first_of("\\\",", i + 1), data.size());
      value.Text.append(data.substr(i, end - i));
      i = end;
    }
  }
  // Blanks written as escapes stay, and so does all of a quoted value.
  while (!quoted && value.Text.size() > chopLimit && (value.Text.back() == ' ' || value.Text.back() == '\t'))
    value.Text.pop_back();
  if (value.Text.starts_with('@')) {
    if (value.Text.starts_with("@String(") && value.Text.ends_with(')'))
      return {value.Text.substr(8, value.Text.size() - 9), true};
    static constexpr std::array<std::string_view, 6> kTyped{"@ByteArray(", "@Variant(", "@DateTime(",
                                                            "@Rect(",      "@Size(",    "@Point("};
    const bool typed = value.Text == "@Invalid()" ||
                       (value.Text.ends_with(')') && std::any_of(kTyped.begin(), kTyped.end(), [&](std::string_view t) {
                          return value.Text.starts_with(t);
                        }));
    if (typed) return {{}, false};
    if (value.Text.starts_with("@@")) value.Text.erase(0, 1);
  }
  return value;
}

struct TIniFile {
  // Every key with its group ("instruments/1/name"; keys of the [General]
  // section have none); a later key wins.
  std::map<std::string, TIniValue, std::less<>> Values;
  // The lines, counted from 1, that are neither a [section], a key=value, a
  // comment nor blank.
  std::vector<std::size_t> BadLines;
  bool AnyGoodLine = false;
};

// The number of the line at each position asked for, counted on from the
// last one asked for, so that numbering every line costs one pass.
class TLineNumbers {
 public:
  explicit TLineNumbers(std::string_view data) : data_(data) {}
  std::size_t At(std::size_t position) {
    for (; counted_ < position; ++counted_) {
      const char c = data_[counted_];
      if (c == '\n' || (c == '\r' && (counted_ + 1 == data_.size() || data_[counted_ + 1] != '\n'))) ++number_;
    }
    return number_;
  }

 private:
  std::string_view data_;
  std::size_t counted_ = 0;
  std::size_t number_ = 1;
};

// The group a [section] stands for: none for [General], "General" for
// [%General] (how QSettings writes a group of that name), else the
// unescaped name.
std::string SectionGroup(std::string_view name) {
  const std::string lower = AsciiLower(std::string(name));
  if (lower == "general") return {};
  if (lower == "%general") return std::string(name.substr(1));
  return UnescapedKey(name);
}

TIniFile ParseIni(std::string_view data) {
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  TIniFile file;
  TLineNumbers numbers(data);
  // Nothing under a section whose "]" is missing is taken.
  std::optional<std::string> section = "";
  std::size_t position = 0;
  while (const std::optional<TIniLine> found = NextIniLine(data, position)) {
    const std::string_view line = data.substr(found->Start, found->Length);
    const std::size_t close = line.find(']');
    const bool good = line.starts_with('[') ? close != std::string_view::npos : found->Equals != std::string_view::npos;
    if (!good) file.BadLines.push_back(numbers.At(found->Start));
    file.AnyGoodLine = file.AnyGoodLine || good;
    if (line.starts_with('[')) {
      section.reset();
      if (good) section = SectionGroup(Trimmed(line.substr(1, close - 1)));
      continue;
    }
    if (!good || !section) continue;
    const std::size_t equals = found->Equals - found->Start;
    const std::string key = NormalizedKey(*section + "/" + UnescapedKey(Trimmed(line.substr(0, equals))));
    file.Values.insert_or_assign(key, UnescapedValue(line.substr(equals + 1)));
  }
  return file;
}

// ---- The instruments and level sets in it. ----

constexpr std::string_view kInstrumentsGroup = "instruments/";
constexpr std::string_view kLevelSetsGroup = "levelsets/";
constexpr std::string_view kRatiosGroup = "ratios/";

// The number of an entry, "1" to "999999999" as QSettings writes them.
std::optional<std::size_t> EntryNumber(std::string_view text) {
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  std::size_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  return number;
}

// The keys of one entry of an array, below its number: "name",
// "ratios/2/ratio".
using TFields = std::map<std::string_view, const TIniValue*, std::less<>>;

const TIniValue* ValueOf(const TIniValue& value) { return &value; }
const TIniValue* ValueOf(const TIniValue* value) { return value; }

const TIniValue* Field(const TFields& fields, std::string_view name) {
  const auto found = fields.find(name);
  return found == fields.end() ? nullptr : found->second;
}

// The entries of the array `group` ("instruments/") by their number;
// nothing when there is no such array at all. Keys of no entry ("size")
// are passed over.
template <typename Keys>
std::optional<std::map<std::size_t, TFields>> ArrayEntries(const Keys& keys, std::string_view group) {
  std::map<std::size_t, TFields> entries;
  bool array = false;
  for (auto at = keys.lower_bound(group); at != keys.end() && std::string_view(at->first).starts_with(group); ++at) {
    array = true;
    const std::string_view key = std::string_view(at->first).substr(group.size());
    const std::size_t slash = key.find('/');
    const std::optional<std::size_t> number = EntryNumber(key.substr(0, slash));
    if (!number || slash == std::string_view::npos) continue;
    entries[*number][key.substr(slash + 1)] = ValueOf(at->second);
  }
  if (!array) return std::nullopt;
  return entries;
}

// The fields of one entry of the instruments array.
struct TEntry {
  const TIniValue* Name = nullptr;
  const TIniValue* Decimals = nullptr;
  const TIniValue* Tick = nullptr;
};

// The entry's precision; without one, `fault` says why, to follow the
// entry's name.
std::optional<TPrecision> EntryPrecision(const TEntry& entry, std::string& fault) {
  if (entry.Decimals != nullptr && entry.Tick != nullptr) fault = " has both decimals and a tick";
  if (entry.Decimals == nullptr && entry.Tick == nullptr) fault = " has neither decimals nor a tick";
  if (!fault.empty()) return std::nullopt;
  const TIniValue& value = entry.Decimals != nullptr ? *entry.Decimals : *entry.Tick;
  const std::string_view field = entry.Decimals != nullptr ? "decimals" : "tick";
  if (!value.IsText) {
    fault = ": the value of " + std::string(field) + " is not a single text";
    return std::nullopt;
  }
  if (entry.Decimals != nullptr) {
    const TParsed<TDecimals> decimals = ParseDecimals(value.Text);
    if (!decimals) {
      fault = ": the " + decimals.Message(field);
      return std::nullopt;
    }
    return *decimals;
  }
  // Stored with "." whatever the system's separator.
  const TParsed<TTick> tick = ParseTick(value.Text, '.');
  if (!tick) {
    fault = ": the " + tick.Message(field);
    return std::nullopt;
  }
  return *tick;
}

// Standard, then the valid entries; a phrase for each entry left out.
void ReadInstruments(const std::map<std::size_t, TFields>& entries, TSettings& settings) {
  settings.Instruments = {StandardInstrument()};
  std::vector<std::string> names{std::string(kStandardName)};
  for (const auto& [number, fields] : entries) {
    const TEntry entry{Field(fields, "name"), Field(fields, "decimals"), Field(fields, "tick")};
    const std::string which = "instrument " + std::to_string(number);
    if (entry.Name == nullptr || !entry.Name->IsText) {
      settings.Skipped.push_back(which + (entry.Name == nullptr ? " has no name" : ": the name is not a single text"));
      continue;
    }
    const std::string& name = entry.Name->Text;
    if (const std::string fault = InstrumentNameFault(name, names); !fault.empty()) {
      settings.Skipped.push_back(which + ": " + fault);
      continue;
    }
    const std::string named = which + " (" + Quoted(name) + ")";
    std::string fault;
    const std::optional<TPrecision> precision = EntryPrecision(entry, fault);
    if (!precision) {
      settings.Skipped.push_back(named + fault);
      continue;
    }
    if (names.size() > kMaxInstruments) {
      settings.Skipped.push_back(named + ": there are already " + std::to_string(kMaxInstruments) +
                                 " instruments besides " + std::string(kStandardName));
      continue;
    }
    names.push_back(name);
    settings.Instruments.push_back({name, *precision});
  }
}

// A set as the file holds it, its ratios in the order of their numbers; or
// why it cannot be one.
std::optional<TLevelSet> StoredLevelSet(const TFields& fields, std::string& fault) {
  const TIniValue* name = Field(fields, "name");
  if (name == nullptr || !name->IsText) {
    fault = name == nullptr ? " has no name" : ": the name is not a single text";
    return std::nullopt;
  }
  TLevelSet set{name->Text, {}};
  // Without it, from the start: as every set was before retracements.
  if (const TIniValue* from = Field(fields, "from")) {
    if (from->IsText && (from->Text == "start" || from->Text == "end")) {
      set.From = from->Text == "end" ? TMeasuredFrom::End : TMeasuredFrom::Start;
    } else {
      fault = " (" + Quoted(set.Name) + "): where its levels are measured from " +
              (from->IsText ? "must be start or end, not " + Quoted(from->Text) : std::string("is not a single text"));
      return std::nullopt;
    }
  }
  for (const auto& [number, ratio] : ArrayEntries(fields, kRatiosGroup).value_or(std::map<std::size_t, TFields>{})) {
    const TIniValue* text = Field(ratio, "ratio");
    const TIniValue* caption = Field(ratio, "caption");
    const std::string which = " (" + Quoted(set.Name) + "): ratio " + std::to_string(number);
    if (text == nullptr) fault = which + " has no value";
    else if (!text->IsText || (caption != nullptr && !caption->IsText)) fault = which + " is not a single text";
    if (!fault.empty()) return std::nullopt;
    set.Ratios.push_back({text->Text, caption == nullptr ? std::string() : caption->Text});
  }
  return set;
}

// The valid sets in the order of their numbers; a phrase for each set left
// out.
void ReadLevelSets(const std::map<std::size_t, TFields>& entries, TSettings& settings) {
  std::vector<std::string> names;
  for (const auto& [number, fields] : entries) {
    const std::string which = "level set " + std::to_string(number);
    std::string fault;
    const std::optional<TLevelSet> set = StoredLevelSet(fields, fault);
    if (!set) {
      settings.Skipped.push_back(which + fault);
      continue;
    }
    const std::string named = which + " (" + Quoted(set->Name) + ")";
    if (fault = LevelSetFault(*set, names); !fault.empty()) {
      settings.Skipped.push_back(named + ": " + fault);
      continue;
    }
    if (names.size() == kMaxLevelSets) {
      settings.Skipped.push_back(named + ": there are already " + std::to_string(kMaxLevelSets) +
                                 " level sets besides the built-in ones");
      continue;
    }
    names.push_back(set->Name);
    settings.LevelSets.push_back(*set);
  }
}

// The name kept under `key` if it names one of `known`; else `fallback`,
// and a phrase for what was there.
template <typename Known>
std::string ReadActive(const TIniFile& file, std::string_view key, std::string_view what, const Known& known,
                       std::string fallback, TSettings& settings) {
  const auto active = file.Values.find(key);
  if (active == file.Values.end()) return fallback;
  if (!active->second.IsText) {
    settings.Skipped.push_back("the active " + std::string(what) + " is not a single text");
    return fallback;
  }
  const std::string& name = active->second.Text;
  if (known(name)) return name;
  settings.Skipped.push_back("the active " + std::string(what) + " " + Quoted(name) + " is not among the " +
                             std::string(what) + "s");
  return fallback;
}

void ReadShown(const TIniFile& file, TSettings& settings) {
  const auto shown = file.Values.find("levelsetshown");
  if (shown == file.Values.end()) return;
  if (shown->second.IsText && (shown->second.Text == "true" || shown->second.Text == "false"))
    settings.LevelSetShown = shown->second.Text == "true";
  else settings.Skipped.push_back("whether the level set window is open is neither true nor false");
}

std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

TSettings DefaultSettings() {
  TSettings settings;
  settings.Instruments = DefaultInstruments();
  settings.Active = kStandardName;
  settings.ActiveLevelSet = StandardLevelSet().Name;
  return settings;
}

TSettings ReadSettings(const std::filesystem::path& file) {
  const TFileText text = file.empty() ? TFileText{} : ReadFileText(file, kMaxSettingsFileBytes);
  if (!text.Exists || !text.Problem.empty()) {
    TSettings settings = DefaultSettings();
    settings.Problem = text.Problem;
    settings.Exists = text.Exists;
    return settings;
  }
  TSettings settings = SettingsFromText(text.Text);
  settings.Exists = true;
  return settings;
}

TSettings SettingsFromText(std::string_view text) {
  TSettings settings = DefaultSettings();
  const TIniFile ini = ParseIni(text);
  const auto notUnderstood = [](std::size_t line) {
    return "line " + std::to_string(line) + " is neither a [section] nor a key=value";
  };
  if (!ini.BadLines.empty() && !ini.AnyGoodLine) {
    settings.Problem = "is not an INI file: " + notUnderstood(ini.BadLines.front());
    return settings;
  }
  for (const std::size_t line : ini.BadLines) settings.Skipped.push_back(notUnderstood(line));
  if (const auto entries = ArrayEntries(ini.Values, kInstrumentsGroup)) ReadInstruments(*entries, settings);
  if (const auto entries = ArrayEntries(ini.Values, kLevelSetsGroup)) ReadLevelSets(*entries, settings);
  settings.Active = ReadActive(
      ini, "active", "instrument",
      [&](const std::string& name) {
        return std::any_of(settings.Instruments.begin(), settings.Instruments.end(),
                           [&](const TInstrument& instrument) { return instrument.Name == name; });
      },
      std::string(kStandardName), settings);
  settings.ActiveLevelSet = ReadActive(
      ini, "levelset", "level set",
      [&](const std::string& name) { return FindLevelSet(name, settings.LevelSets) != nullptr; },
      StandardLevelSet().Name, settings);
  ReadShown(ini, settings);
  return settings;
}

std::string SettingsReport(const std::filesystem::path& file, const TSettings& settings) {
  if (settings.ReadInFull()) return {};
  const std::string left = "The file is left as it is until a setting is changed.";
  const std::string named = "The settings file " + VisiblePath(PathText(file));
  if (!settings.Problem.empty())
    return named + " " + settings.Problem + "; the ready-made instruments are used.\n" + left;
  constexpr std::size_t kNamed = 10;
  std::string report = named + " holds settings that were skipped:\n";
  const std::size_t shown = std::min(settings.Skipped.size(), kNamed);
  for (std::size_t i = 0; i < shown; ++i) report += "- " + settings.Skipped[i] + "\n";
  if (settings.Skipped.size() > shown) report += "- and " + std::to_string(settings.Skipped.size() - shown) + " more\n";
  return report + "Everything else in it was read. " + left;
}

}  // namespace octaro::system
