#include "calc/visible_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

namespace octaro {

namespace {

struct TRange {
  char32_t First;
  char32_t Last;
};

// Characters that draw nothing, nothing a reader can tell from a blank, or
// nothing agreed: C1 controls, format characters (direction marks and
// overrides, zero-width characters, the byte-order mark, tags), blanks other
// than the space, fillers, variation selectors, private use and
// noncharacters. Sorted, for a binary search.
constexpr TRange kInvisible[] = {
#include "calc/invisible_characters.inc"
};

constexpr TRange kCombiningMarks[] = {
#include "calc/combining_marks.inc"
};

template <std::size_t N>
bool IsIn(const TRange (&table)[N], char32_t c) {
  const auto after = std::upper_bound(std::begin(table), std::end(table), c,
                                      [](char32_t value, const TRange& range) { return value < range.First; });
  return after != std::begin(table) && c <= std::prev(after)->Last;
}

// The code point of the well-formed UTF-8 sequence at the start of `text`
// and its length; nothing for a stray, overlong, surrogate or cut sequence.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07u;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return std::make_pair(c, length);
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char escape[16];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

std::string Visible(std::string_view text, bool escapeBackslash) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  // A combining mark joins the character before it: after the opening quote
  // or an escape it would change what they look like, so it is escaped too.
  bool afterShownCharacter = false;
  while (i < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    const bool joinsAShownCharacter = std::exchange(afterShownCharacter, false);
    if (byte == '\\') {
      out += escapeBackslash ? "\\\\" : "\\";
      ++i;
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscape(out, "\\x%02x", byte);
      ++i;
    } else if (byte < 0x80) {
      out += text[i++];
      afterShownCharacter = true;
    } else if (const auto decoded = DecodeUtf8(text.substr(i))) {
      const auto [c, length] = *decoded;
      if (IsIn(kInvisible, c) || (!joinsAShownCharacter && IsIn(kCombiningMarks, c))) {
        AppendEscape(out, c > 0xFFFF ? "\\U%08x" : "\\u%04x", static_cast<unsigned>(c));
      } else {
        out.append(text.substr(i, length));
        afterShownCharacter = true;
      }
      i += length;
    } else {
      AppendEscape(out, "\\x%02x", byte);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string VisibleText(std::string_view text) { return Visible(text, true); }

std::string Quoted(std::string_view text) { return "'" + VisibleText(text) + "'"; }

std::string VisiblePath(std::string_view path) { return Visible(path, false); }

std::string QuotedPath(std::string_view path) { return "'" + VisiblePath(path) + "'"; }

}  // namespace octaro
