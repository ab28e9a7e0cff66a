#include "calc/price_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "calc/errors.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using test::Pow2;
using test::W;

struct ReadCase {
  const char* text;
  TWorking value;
};

TEST(ParsePriceText, ReadsNumbers) {
  const ReadCase cases[] = {
      {"12", W("12.0")},
      {" 12 ", W("12.0")},
      {"   +7", W("7.0")},
      {"-1.5", -W("1.5")},
      {"5.", W("5.0")},
      {".5", W("0.5")},
      {".", W("0.0")},
      {".e", W("0.0")},
      {"1E", W("1.0")},
      {"1e+", W("1.0")},
      {"1E-", W("1.0")},
      {"1e+2", W("100.0")},
      {"-1.5E-1", -W("0.15")},
      {"0.1", W("0.1")},
      {"2.675", W("2.675")},
      {"000000000000000000000000012.5", W("12.5")},
      {"1E-40", W("1E-40")},
      {"1E0500", W("1E500")},
      {"1E-4999", W("0.0")},  // read whole, but too small for working precision
      {"1E28", W("1E28")},
      {"1E-27", W("1E-27")},
      {"1E32", W("1E32")},
      {"123456789012345678901234567890", W("123456789012345678901234567890.0")},
      {"0.1000000000000000000000000000001", W("0.1")},
      {"9223372036854775807", W("9223372036854775807.0")},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePriceText(c.text, '.'), c.value);
  }
  EXPECT_TRUE(IsNegative(ParsePriceText("-0", '.')));
}

// Digits that alone would pass the working format's range still give the
// number they write: the text is read exactly, not gathered digit by digit
// in working precision first.
TEST(ParsePriceText, ReadsExactlyWhereTheDigitsAlonePassTheRange) {
  EXPECT_EQ(ParsePriceText("12." + std::string(4935, '0'), '.'), W("12.0"));
  EXPECT_EQ(ParsePriceText("1" + std::string(4935, '0') + "E-4935", '.'), W("1.0"));
  EXPECT_EQ(ParsePriceText("0." + std::string(4935, '0') + "1E4936", '.'), W("1.0"));
}

TEST(ParsePriceText, UsesTheGivenSeparator) {
  EXPECT_EQ(ParsePriceText("1,5", ','), W("1.5"));
  EXPECT_EQ(ParsePriceText(",", ','), W("0.0"));
  EXPECT_THROW(ParsePriceText("1.5", ','), EInvalidPriceText);
  EXPECT_THROW(ParsePriceText("1,5", '.'), EInvalidPriceText);
}

// A separator that would make "20" read as "2" then "0" decimals, or that is
// not one character, is refused like any the engine cannot read back.
TEST(UsableSeparator, TakesOneCharacterTheEngineCanReadBack) {
  const struct {
    const char* reported;
    char separator;
  } cases[] = {{",", ','}, {".", '.'}, {"'", '\''}, {"", '.'},  {",,", '.'},      {"1", '.'},
               {" ", '.'}, {"+", '.'}, {"e", '.'},  {"E", '.'}, {"\xd9\xab", '.'} /* Arabic decimal separator */};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    EXPECT_EQ(UsableSeparator(c.reported), c.separator);
  }
}

TEST(ParsePriceText, RejectsWhatIsNotANumber) {
  const char* const texts[] = {"",        " ",        "-",     "+",    "\t12", "12\t",  "12 abc",
                               "1.5.2",   "$5",       "1 000", "E5",   "--5",  "1E+-5", "1E5000",
                               "1E-5000", "1.2E4932", "12e5x", "0x10", "inf",  "nan",   "1E99999"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParsePriceText(text, '.'), EInvalidPriceText);
  }
}

TEST(ParsePriceText, MessageQuotesTheTextExactlyAsTyped) {
  const auto message = [](const std::string& text) {
    try {
      ParsePriceText(text, '.');
    } catch (const EInvalidPriceText& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message(" abc "), "' abc ' is not a valid floating point value");
  EXPECT_EQ(message(""), "'' is not a valid floating point value");
}

struct FormatCase {
  TWorking value;
  int decimals;
  const char* text;
};

TEST(FormatResultText, WritesFixedAndScientificForms) {
  const FormatCase cases[] = {
      // zero
      {W("0.0"), 0, "0"},
      {W("0.0"), 2, "0.00"},
      {-W("0.0"), 2, "0.00"},
      {W("1234567.0"), 0, "1234567"},
      {W("12345678.0"), 0, "12345678"},
      // a half at the cut rounds away from zero
      {W("10.5"), 0, "11"},
      {W("11.5"), 0, "12"},
      {-W("12.5"), 0, "-13"},
      {W("0.5"), 0, "1"},
      {W("0.125"), 2, "0.13"},
      {W("2.0") / W("3.0"), 2, "0.67"},
      // negative values that round to nothing keep the sign from 1/10 of a unit on
      {-W("0.25"), 0, "-0"},
      {-W("0.1"), 0, "-0"},
      {-W("0.0999"), 0, "0"},
      {W("0.0999"), 0, "0"},
      {-W("0.00390625"), 2, "-0.00"},
      {-W("0.00390625"), 0, "0"},
      {-W("0.0009"), 2, "0.00"},
      {-W("0.005"), 2, "-0.01"},
      {W("0.9999"), 0, "1"},
      // leading zeros of the decimals, and a carry into them
      {W("0.05"), 2, "0.05"},
      {W("0.0567"), 2, "0.06"},
      {W("0.0996"), 2, "0.10"},
      {-W("99.996"), 2, "-100.00"},
      // the 18-digit conversion rounds ties to even before the cut
      {W("999999999999999999.0"), 0, "999999999999999999"},
      {W("999999999999999999.0"), 2, "999999999999999999.00"},
      {W("99999999999999999.5"), 0, "100000000000000000"},
      {W("999999999999999999.5"), 0, "1E18"},
      {W("1000000000000000005.0"), 0, "1E18"},
      {W("1000000000000000015.0"), 0, "1.00000000000000002E18"},
      // scientific from 1E18 up, whatever the decimals
      {W("1E18"), 2, "1E18"},
      {W("1E19"), 2, "1E19"},
      {-W("1.5E30"), 0, "-1.5E30"},
      {W("1180591620717411303424.0"), 0, "1.1805916207174113E21"},
      {W("1E-30"), 2, "0.00"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<long double>(c.value) << " with " << c.decimals);
    EXPECT_EQ(FormatResultText(c.value, c.decimals, '.'), c.text);
  }
}

// Any number of decimals from 0 to 9 follows the one rule: the 18
// significant digits cut at N decimals, halves away from zero, zeros past
// the 18 digits. The texts are the exact model's (tests/model).
TEST(FormatResultText, ZeroToNineDecimals) {
  const struct {
    const char* value;
    std::array<const char*, 10> texts;  // N = 0 to 9
  } cases[] = {
      {"2.675",
       {"3", "2.7", "2.68", "2.675", "2.6750", "2.67500", "2.675000", "2.6750000", "2.67500000", "2.675000000"}},
      {"-0.00390625",
       {"0", "0.0", "-0.00", "-0.004", "-0.0039", "-0.00391", "-0.003906", "-0.0039063", "-0.00390625",
        "-0.003906250"}},
      {"-1.073625",
       {"-1", "-1.1", "-1.07", "-1.074", "-1.0736", "-1.07363", "-1.073625", "-1.0736250", "-1.07362500",
        "-1.073625000"}},
      {"999999999.9999999995",
       {"1000000000", "1000000000.0", "1000000000.00", "1000000000.000", "1000000000.0000", "1000000000.00000",
        "1000000000.000000", "1000000000.0000000", "1000000000.00000000", "999999999.999999999"}},
      {"-0.0000000005",
       {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000", "-0.000000001"}},
      {"-0.0000000004999",
       {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000", "-0.000000000"}},
      {"123456789012.3456789",
       {"123456789012", "123456789012.3", "123456789012.35", "123456789012.346", "123456789012.3457",
        "123456789012.34568", "123456789012.345679", "123456789012.3456790", "123456789012.34567900",
        "123456789012.345679000"}},
      {"1234567890123456.78",
       {"1234567890123457", "1234567890123456.8", "1234567890123456.78", "1234567890123456.780",
        "1234567890123456.7800", "1234567890123456.78000", "1234567890123456.780000", "1234567890123456.7800000",
        "1234567890123456.78000000", "1234567890123456.780000000"}},
      {"0.0", {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000", "0.00000000", "0.000000000"}},
      {"1E20", {"1E20", "1E20", "1E20", "1E20", "1E20", "1E20", "1E20", "1E20", "1E20", "1E20"}},
  };
  for (const auto& c : cases) {
    for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
      SCOPED_TRACE(testing::Message() << c.value << " with " << decimals);
      EXPECT_EQ(FormatResultText(W(c.value), decimals, '.'), c.texts[static_cast<std::size_t>(decimals)]);
    }
  }
}

TEST(FormatResultText, WritesTheGivenSeparator) {
  EXPECT_EQ(FormatResultText(W("2.5"), 2, ','), "2,50");
  EXPECT_EQ(FormatResultText(W("0.0"), 2, ','), "0,00");
  EXPECT_EQ(FormatResultText(W("1.5E30"), 2, ','), "1,5E30");
}

TEST(FormatResultText, RefusesWhatItCannotWrite) {
  EXPECT_THROW(FormatResultText(std::numeric_limits<TWorking>::infinity(), 0, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(std::numeric_limits<TWorking>::quiet_NaN(), 0, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(W("1.0"), -1, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(W("1.0"), 10, '.'), std::invalid_argument);
}

}  // namespace
}  // namespace octaro
