/*
 * Checks how text from outside is made readable in messages. VisibleText leaves visible characters
 * alone and writes the rest as escapes: two hex digits for ASCII controls and for bytes that are
 * not UTF-8, four or eight for other code points. Quoted, QuotedPath and VisiblePath build on the
 * same rules, differing in quotes and in the handling of backslashes. EInvalidPriceText uses the
 * escaped form in its message and keeps the raw text beside it.
 */
#include "calc/visible_text.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "calc/errors.h"
#include "calc/price_text.h"

namespace octaro {
namespace {

TEST(VisibleText, ShowsWhatAReaderCouldNotSee) {
  const struct {
    // A std::string, since a text may hold a NUL, for which the case passes its length. Several
    // literals are split in two because an escape would otherwise take in the digits after it: \0
    // followed by 3 would be read as the single octal escape \03.
    std::string text;
    const char* shown;
  } cases[] = {
      {"12.5 ", "12.5 "},
      {std::string("13\0"
                   "3",
                   4),
       "13\\x003"},
      {"\x1b[2J\x1b[31m", "\\x1b[2J\\x1b[31m"},
      {"1\t2\r\n\x7f", "1\\x092\\x0d\\x0a\\x7f"},
      {"a\\x00", "a\\\\x00"},  // a typed backslash cannot pass for an escape
      {"\xEF\xBB\xBF"
       "12",
       "\\ufeff12"},
      {"1\xC2\xA0"
       "000",
       "1\\u00a0000"},
      {"12\xE2\x80\x8B", "12\\u200b"},
      {"\xE2\x80\xAE"
       "21",
       "\\u202e21"},  // right-to-left override
      {"\xC2\x9B"
       "2J",
       "\\u009b2J"},  // the one-byte CSI of C1
      {"\xF3\xA0\x80\x81", "\\U000e0001"},
      {"\xE2\x82\xAC 5 \xC3\xA9", "\xE2\x82\xAC 5 \xC3\xA9"},  // visible characters stay
      {"\xE9\xFF", "\\xe9\\xff"},                              // not UTF-8
      {"\xC0\xAF", "\\xc0\\xaf"},                              // overlong
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                     // a surrogate
      {"\xE2\x82", "\\xe2\\x82"},                              // cut short
      {"1\xE2\xA0\x80"
       "2",
       "1\\u28002"},                                                              // the braille blank
      {"\xEF\xA3\xBF\xF4\x8F\xBF\xBD", "\\uf8ff\\U0010fffd"},                     // private use
      {"\xEF\xBF\xBE\xEF\xB7\x90\xF0\x9F\xBF\xBF", "\\ufffe\\ufdd0\\U0001ffff"},  // noncharacters
      // A combining mark shows as itself only on a character that does.
      {"\xCC\x81"
       "1",
       "\\u03011"},
      {"\xCC\x81\xE0\xA4\xBE"
       "1",
       "\\u0301\\u093e1"},
      {"\x01\xCC\x81", "\\x01\\u0301"},
      {"e\xCC\x81 5\xE0\xA4\xBE", "e\xCC\x81 5\xE0\xA4\xBE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(VisibleText(c.text), c.shown);
  }
}

// Encodes one code point as UTF-8, in one to four bytes by its size: U+20AC becomes E2 82 AC. It
// expects a valid code point and does not look for surrogates or values above U+10FFFF.
std::string Utf8(char32_t c) {
  // The cast is needed because a braced list of char allows no narrowing from char32_t.
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (c < 0x80) return {byte(c)};
  // Shifts bind tighter than & and |, so 0xC0 | c >> 6 puts the high bits under the lead byte's
  // mark; U+0085 gives C2 85.
  if (c < 0x800) return {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
  if (c < 0x10000) return {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
  return {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
}

// A few characters of each kind the table is made of, at its edges where
// there are neighbours that must stay visible.
TEST(VisibleText, EscapesEachKindOfInvisibleCharacterFromTheUnicodeData) {
  const struct {
    const char* kind;
    char32_t c;
    bool escaped;
  } cases[] = {
      {"Cc, C1", 0x0085, true},
      {"Cf, prefixed number sign", 0x0600, true},
      {"Cf, prefixed number sign", 0x0605, true},
      {"So after them", 0x0606, false},
      {"Cf, end of ayah", 0x06DD, true},
      {"So after it", 0x06DE, false},
      {"Cf, Syriac abbreviation mark", 0x070F, true},
      {"Cf, Arabic pound and piastre marks", 0x0890, true},
      {"Cf, Arabic disputed end of ayah", 0x08E2, true},
      {"Cf, Kaithi number sign", 0x110BD, true},
      {"Cf, Kaithi number sign above", 0x110CD, true},
      {"Lo before the hieroglyph controls", 0x1342E, false},
      {"Cf, hieroglyph joiner", 0x13430, true},
      {"Cf, hieroglyph segment end", 0x13438, true},
      {"Cf, interlinear annotation", 0xFFF9, true},
      {"Cf, language tag", 0xE0001, true},
      {"Zs, em space", 0x2003, true},
      {"Zs, narrow no-break space", 0x202F, true},
      {"Zs, ideographic space", 0x3000, true},
      {"Zl", 0x2028, true},
      {"Zp", 0x2029, true},
      {"Co", 0xE000, true},
      {"Co, plane 16", 0x10FFFD, true},
      {"noncharacter", 0xFDEF, true},
      {"noncharacter", 0x10FFFF, true},
      {"default ignorable, grapheme joiner", 0x034F, true},
      {"default ignorable, Hangul filler", 0x3164, true},
      {"default ignorable, variation selector", 0xFE0F, true},
      {"default ignorable, variation selector 17", 0xE0100, true},
      {"default ignorable, unassigned", 0x2065, true},
      {"braille blank", 0x2800, true},
      {"braille dot 1", 0x2801, false},
      {"Sc", 0x20AC, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " U+" << std::hex << static_cast<unsigned>(c.c));
    // Room enough for the longest escape, which is a backslash, U, eight digits and the closing
    // NUL, 11 bytes in all.
    char escape[16];
    std::snprintf(escape, sizeof escape, c.c > 0xFFFF ? "\\U%08x" : "\\u%04x", static_cast<unsigned>(c.c));
    // The digits on both sides must come through unchanged. They also give a variation selector or
    // the grapheme joiner a visible character to stand on, and it has to be escaped all the same.
    EXPECT_EQ(VisibleText("1" + Utf8(c.c) + "2"), "1" + (c.escaped ? std::string(escape) : Utf8(c.c)) + "2");
  }
}

TEST(VisibleText, TheMessageOfAnInvalidTextIsWholeAndKeepsTheText) {
  // Seven bytes: 1, 3, a NUL, 3 and the three bytes of a zero-width space. Without the length the
  // string would end at the NUL.
  const std::string text(
      "13\0"
      "3\xE2\x80\x8B",
      7);
  try {
    ParsePriceText(text, '.');
    FAIL() << "read as a number";
  } catch (const EInvalidPriceText& error) {
    // This compares C strings, which end at the first NUL, so a raw NUL in the message would cut
    // it short and fail here.
    EXPECT_STREQ(error.what(), "'13\\x003\\u200b' is not a valid floating point value");
    // The error hands back the bytes as they were given, without the escapes.
    EXPECT_EQ(error.Text(), text);
  }
}

// A file's name keeps the backslashes that separate its folders; what a
// reader could not see is still escaped.
TEST(VisiblePath, KeepsBackslashesAndEscapesTheRest) {
  // The accented letter is visible and stays, and the backslashes stay single.
  EXPECT_EQ(QuotedPath("C:\\Users\\Zo\xC3\xAB\\octaro.ini"), "'C:\\Users\\Zo\xC3\xAB\\octaro.ini'");
  EXPECT_EQ(VisiblePath("C:\\a\tb\xE2\x80\x8B.ini"), "C:\\a\\x09b\\u200b.ini");
  // For ordinary text the backslash is doubled, so that a typed one cannot be mistaken for the
  // start of an escape.
  EXPECT_EQ(Quoted("C:\\a"), "'C:\\\\a'");
}

}  // namespace
}  // namespace octaro
