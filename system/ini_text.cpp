#include "system/ini_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "calc/trimmed.h"
#include "system/ascii.h"

namespace octaro::system {

namespace {

// QSettings' blanks: the C locale's white space.
constexpr std::string_view kIniBlanks = " \t\n\r\v\f";

bool IsSpace(char c) { return kIniBlanks.find(c) != std::string_view::npos; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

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
std::optional<TIniLine> NextIniLine(std::string_view data, std::size_t& position, bool& comments) {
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
        comments = true;
        while (i < data.size() && !IsLineEnd(data[i])) ++i;
        while (i < data.size() && IsSpace(data[i])) ++i;
        line.Start = i;
      } else if (c == ';' && !inQuotes) {
        comments = true;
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
    i = first + digits;
    // A character beyond U+FFFF is written as its two UTF-16 halves.
    if (code >= 0xD800 && code < 0xDC00 && i + 6 <= key.size() && key.substr(i, 2) == "%U") {
      std::uint32_t low = 0;
      bool lowHex = true;
      for (std::size_t d = 0; lowHex && d < 4; ++d) {
        const int value = HexValue(key[i + 2 + d]);
        lowHex = value >= 0;
        low = low * 16 + static_cast<std::uint32_t>(value);
      }
      if (lowHex && low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        i += 6;
      }
    }
    AppendCodePoint(result, code);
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
      return {{}, false, {}};  // a list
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
      return {value.Text.substr(8, value.Text.size() - 9), true, {}};
    static constexpr std::array<std::string_view, 6> kTyped{"@ByteArray(", "@Variant(", "@DateTime(",
                                                            "@Rect(",      "@Size(",    "@Point("};
    const bool typed = value.Text == "@Invalid()" ||
                       (value.Text.ends_with(')') && std::any_of(kTyped.begin(), kTyped.end(), [&](std::string_view t) {
                          return value.Text.starts_with(t);
                        }));
    if (typed) return {{}, false, {}};
    if (value.Text.starts_with("@@")) value.Text.erase(0, 1);
  }
  return value;
}

// A value as written, ended where its line ends when it is written back
// before other lines, and read as it was: a quote the file left open (it
// ran to the end of the file) is closed; a backslash at its very end, which
// would join the next line, is given a blank to escape; a line end escaped
// at its end, which joined nothing, is left out (each reads as nothing).
std::string ClosedValue(std::string_view written) {
  bool inQuotes = false, escaping = false;
  for (const char c : written) {
    if (escaping) escaping = false;
    else if (c == '\\') escaping = true;
    else if (c == '"') inQuotes = !inQuotes;
  }
  std::string closed(written);
  if (escaping) closed += ' ';
  if (inQuotes) {
    closed += '"';
    return closed;
  }
  for (;;) {
    std::size_t end = closed.size();
    if (end > 0 && closed[end - 1] == '\n') --end;
    if (end > 0 && closed[end - 1] == '\r' && (end == closed.size() || closed[end] == '\n')) --end;
    if (end == closed.size()) break;
    // A backslash escapes the line end where an odd number of them stand
    // before it.
    std::size_t backslashes = 0;
    while (backslashes < end && closed[end - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) break;
    closed.resize(end - 1);
  }
  return closed;
}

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

}  // namespace

TIniFile ParseIni(std::string_view data) {
  if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
  TIniFile file;
  TLineNumbers numbers(data);
  // Nothing under a section whose "]" is missing is taken.
  std::optional<std::string> section = "";
  std::size_t position = 0;
  while (const std::optional<TIniLine> found = NextIniLine(data, position, file.Comments)) {
    const std::string_view line = data.substr(found->Start, found->Length);
    const std::size_t close = line.find(']');
    const bool good = line.starts_with('[') ? close != std::string_view::npos : found->Equals != std::string_view::npos;
    if (!good) file.BadLines.push_back(numbers.At(found->Start));
    file.AnyGoodLine = file.AnyGoodLine || good;
    if (line.starts_with('[')) {
      section.reset();
      if (good) section = SectionGroup(Trimmed(line.substr(1, close - 1), kIniBlanks));
      continue;
    }
    if (!good || !section) continue;
    const std::size_t equals = found->Equals - found->Start;
    const std::string key = NormalizedKey(*section + "/" + UnescapedKey(Trimmed(line.substr(0, equals), kIniBlanks)));
    TIniValue value = UnescapedValue(line.substr(equals + 1));
    value.Written = ClosedValue(line.substr(equals + 1));
    // The one given before is lost to a file written again.
    file.Comments = !file.Values.insert_or_assign(key, std::move(value)).second || file.Comments;
  }
  return file;
}

std::string IniKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string written;
  const auto escape = [&](std::uint32_t unit) {
    if (unit <= 0xFF) {
      written += '%';
    } else {
      written += "%U";
      written += kHex[(unit >> 12) & 0xF];
      written += kHex[(unit >> 8) & 0xF];
    }
    written += kHex[(unit >> 4) & 0xF];
    written += kHex[unit & 0xF];
  };
  for (std::size_t i = 0; i < key.size();) {
    const auto byte = static_cast<unsigned char>(key[i]);
    if (byte == '/') {
      written += '\\';
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
               byte == '_' || byte == '-' || byte == '.') {
      written += static_cast<char>(byte);
    } else if (byte >= 0x80) {
      // A character of UTF-8, as its UTF-16 units; a byte that is not
      // UTF-8 as the Latin-1 character QSettings would read it as.
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      std::uint32_t code = length == 4 ? byte & 0x07u : length == 3 ? byte & 0x0Fu : byte & 0x1Fu;
      bool valid = length > 1 && i + length <= key.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(key[i + k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3Fu);
      }
      if (!valid) {
        escape(byte);
        ++i;
        continue;
      }
      if (code >= 0x10000) {
        escape(0xD800 + ((code - 0x10000) >> 10));
        escape(0xDC00 + ((code - 0x10000) & 0x3FF));
      } else {
        escape(code);
      }
      i += length;
      continue;
    } else {
      escape(byte);
    }
    ++i;
  }
  return written;
}

std::string IniValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string written = text.starts_with('@') ? "@" : "";
  // After \x and its digits, or \0, a hexadecimal digit would join them.
  bool escapeDigit = false;
  bool quote = false;
  const auto hexEscape = [&](unsigned char byte) {
    written += "\\x";
    if (byte >= 0x10) written += kHex[byte >> 4];
    written += kHex[byte & 0xF];
  };
  constexpr std::string_view kEscaped = "\a\b\f\n\r\t\v", kLetters = "abfnrtv";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    quote = quote || c == ';' || c == ',' || c == '=';
    if (escapeDigit && HexValue(c) >= 0) {
      hexEscape(byte);
      continue;
    }
    escapeDigit = false;
    if (c == '\0') {
      written += "\\0";
      escapeDigit = true;
    } else if (const std::size_t simple = kEscaped.find(c); simple != std::string_view::npos) {
      written += '\\';
      written += kLetters[simple];
    } else if (c == '"' || c == '\\') {
      written += '\\';
      written += c;
    } else if (byte <= 0x1F) {
      hexEscape(byte);
      escapeDigit = true;
    } else {
      written += c;
    }
  }
  if (quote || (!written.empty() && (written.front() == ' ' || written.back() == ' '))) written = '"' + written + '"';
  return written;
}

std::string IniSection(std::string_view group) {
  if (group.empty()) return "[General]";
  if (AsciiLower(std::string(group)) == "general") return "[%" + std::string(group) + "]";
  return "[" + IniKey(group) + "]";
}

}  // namespace octaro::system
