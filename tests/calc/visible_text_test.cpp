#include "calc/visible_text.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/price_text.h"

namespace octaro {
namespace {

TEST(VisibleText, ShowsWhatAReaderCouldNotSee) {
  const struct {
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

TEST(VisibleText, TheMessageOfAnInvalidTextIsWholeAndKeepsTheText) {
  const std::string text(
      "13\0"
      "3\xE2\x80\x8B",
      7);
  try {
    ParsePriceText(text, '.');
    FAIL() << "read as a number";
  } catch (const EInvalidPriceText& error) {
    EXPECT_STREQ(error.what(), "'13\\x003\\u200b' is not a valid floating point value");
    EXPECT_EQ(error.Text(), text);
  }
}

}  // namespace
}  // namespace octaro
