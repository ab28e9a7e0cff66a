#include "calc/price_text.h"

#include <gtest/gtest.h>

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

TEST(ParsePriceText, UsesTheGivenSeparator) {
  EXPECT_EQ(ParsePriceText("1,5", ','), W("1.5"));
  EXPECT_EQ(ParsePriceText(",", ','), W("0.0"));
  EXPECT_THROW(ParsePriceText("1.5", ','), EInvalidPriceText);
  EXPECT_THROW(ParsePriceText("1,5", '.'), EInvalidPriceText);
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
      // zero and padding to seven characters
      {W("0.0"), 0, "0      "},
      {W("0.0"), 2, "0.00   "},
      {-W("0.0"), 2, "0.00   "},
      {W("1234567.0"), 0, "1234567"},
      {W("12345678.0"), 0, "12345678"},
      // a half at the cut rounds away from zero
      {W("10.5"), 0, "11     "},
      {W("11.5"), 0, "12     "},
      {-W("12.5"), 0, "-13    "},
      {W("0.5"), 0, "1      "},
      {W("0.125"), 2, "0.13   "},
      {W("2.0") / W("3.0"), 2, "0.67   "},
      // negative values that round to nothing keep the sign from 1/10 of a unit on
      {-W("0.25"), 0, "-0     "},
      {-W("0.1"), 0, "-0     "},
      {-W("0.0999"), 0, "0      "},
      {W("0.0999"), 0, "0      "},
      {-W("0.00390625"), 2, "-0.00  "},
      {-W("0.00390625"), 0, "0      "},
      {-W("0.0009"), 2, "0.00   "},
      {-W("0.005"), 2, "-0.01  "},
      {W("0.9999"), 0, "1      "},
      // leading zeros of the decimals, and a carry into them
      {W("0.05"), 2, "0.05   "},
      {W("0.0567"), 2, "0.06   "},
      {W("0.0996"), 2, "0.10   "},
      {-W("99.996"), 2, "-100.00"},
      // the 18-digit conversion rounds ties to even before the cut
      {W("999999999999999999.0"), 0, "999999999999999999"},
      {W("999999999999999999.0"), 2, "999999999999999999.00"},
      {W("99999999999999999.5"), 0, "100000000000000000"},
      {W("999999999999999999.5"), 0, "1E18   "},
      {W("1000000000000000005.0"), 0, "1E18   "},
      {W("1000000000000000015.0"), 0, "1.00000000000000002E18"},
      // scientific from 1E18 up, whatever the decimals
      {W("1E18"), 2, "1E18   "},
      {W("1E19"), 2, "1E19   "},
      {-W("1.5E30"), 0, "-1.5E30"},
      {W("1180591620717411303424.0"), 0, "1.1805916207174113E21"},
      {W("1E-30"), 2, "0.00   "},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " with " << c.decimals);
    EXPECT_EQ(FormatResultText(c.value, c.decimals, '.'), c.text);
  }
}

TEST(FormatResultText, WritesTheGivenSeparator) {
  EXPECT_EQ(FormatResultText(W("2.5"), 2, ','), "2,50   ");
  EXPECT_EQ(FormatResultText(W("0.0"), 2, ','), "0,00   ");
  EXPECT_EQ(FormatResultText(W("1.5E30"), 2, ','), "1,5E30 ");
}

TEST(FormatResultText, RefusesWhatItCannotWrite) {
  EXPECT_THROW(FormatResultText(std::numeric_limits<TWorking>::infinity(), 0, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(std::numeric_limits<TWorking>::quiet_NaN(), 0, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(W("1.0"), 1, '.'), std::invalid_argument);
}

}  // namespace
}  // namespace octaro
