#include "calc/price_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/errors.h"

namespace octaro {
namespace {

struct ReadCase {
  const char* text;
  TWorking value;
};

TEST(ParsePriceText, ReadsNumbers) {
  const ReadCase cases[] = {
      {"12", 12.0L},
      {" 12 ", 12.0L},
      {"   +7", 7.0L},
      {"-1.5", -1.5L},
      {"5.", 5.0L},
      {".5", 0.5L},
      {".", 0.0L},
      {".e", 0.0L},
      {"1E", 1.0L},
      {"1e+", 1.0L},
      {"1E-", 1.0L},
      {"1e+2", 100.0L},
      {"-1.5E-1", -0.15L},
      {"0.1", 0.1L},
      {"2.675", 2.675L},
      {"000000000000000000000000012.5", 12.5L},
      {"1E-40", 1E-40L},
      {"1E0500", 1E500L},
      {"1E-4999", 0.0L},  // read whole, but too small for working precision
      {"1E28", 1E28L},
      {"1E-27", 1E-27L},
      {"1E32", 1E32L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
      {"0.1000000000000000000000000000001", 0.1L},
      {"9223372036854775807", 9223372036854775807.0L},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePriceText(c.text, '.'), c.value);
  }
  EXPECT_TRUE(std::signbit(ParsePriceText("-0", '.')));
}

TEST(ParsePriceText, UsesTheGivenSeparator) {
  EXPECT_EQ(ParsePriceText("1,5", ','), 1.5L);
  EXPECT_EQ(ParsePriceText(",", ','), 0.0L);
  EXPECT_THROW(ParsePriceText("1.5", ','), EInvalidPriceText);
  EXPECT_THROW(ParsePriceText("1,5", '.'), EInvalidPriceText);
}

TEST(ParsePriceText, RejectsWhatIsNotANumber) {
  const char* const texts[] = {"",     " ",      "-",     "+",      "\t12",    "12\t",     "12 abc", "1.5.2", "$5",
                               "1 000", "E5",    "--5",   "1E+-5",  "1E5000",  "1E-5000",  "1.2E4932", "12e5x", "0x10",
                               "inf",  "nan",    "1E99999"};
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
      {0.0L, 0, "0      "},
      {0.0L, 2, "0.00   "},
      {-0.0L, 2, "0.00   "},
      {1234567.0L, 0, "1234567"},
      {12345678.0L, 0, "12345678"},
      // a half at the cut rounds away from zero
      {10.5L, 0, "11     "},
      {11.5L, 0, "12     "},
      {-12.5L, 0, "-13    "},
      {0.5L, 0, "1      "},
      {0.125L, 2, "0.13   "},
      {2.0L / 3.0L, 2, "0.67   "},
      // negative values that round to nothing keep the sign from 1/10 of a unit on
      {-0.25L, 0, "-0     "},
      {-0.1L, 0, "-0     "},
      {-0.0999L, 0, "0      "},
      {0.0999L, 0, "0      "},
      {-0.00390625L, 2, "-0.00  "},
      {-0.00390625L, 0, "0      "},
      {-0.0009L, 2, "0.00   "},
      {-0.005L, 2, "-0.01  "},
      {0.9999L, 0, "1      "},
      // leading zeros of the decimals, and a carry into them
      {0.05L, 2, "0.05   "},
      {0.0567L, 2, "0.06   "},
      {0.0996L, 2, "0.10   "},
      {-99.996L, 2, "-100.00"},
      // the 18-digit conversion rounds ties to even before the cut
      {999999999999999999.0L, 0, "999999999999999999"},
      {999999999999999999.0L, 2, "999999999999999999.00"},
      {99999999999999999.5L, 0, "100000000000000000"},
      {999999999999999999.5L, 0, "1E18   "},
      {1000000000000000005.0L, 0, "1E18   "},
      {1000000000000000015.0L, 0, "1.00000000000000002E18"},
      // scientific from 1E18 up, whatever the decimals
      {1E18L, 2, "1E18   "},
      {1E19L, 2, "1E19   "},
      {-1.5E30L, 0, "-1.5E30"},
      {1180591620717411303424.0L, 0, "1.1805916207174113E21"},
      {1E-30L, 2, "0.00   "},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " with " << c.decimals);
    EXPECT_EQ(FormatResultText(c.value, c.decimals, '.'), c.text);
  }
}

TEST(FormatResultText, WritesTheGivenSeparator) {
  EXPECT_EQ(FormatResultText(2.5L, 2, ','), "2,50   ");
  EXPECT_EQ(FormatResultText(0.0L, 2, ','), "0,00   ");
  EXPECT_EQ(FormatResultText(1.5E30L, 2, ','), "1,5E30 ");
}

TEST(FormatResultText, RefusesWhatItCannotWrite) {
  EXPECT_THROW(FormatResultText(std::numeric_limits<TWorking>::infinity(), 0, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(std::numeric_limits<TWorking>::quiet_NaN(), 0, '.'), std::invalid_argument);
  EXPECT_THROW(FormatResultText(1.0L, 1, '.'), std::invalid_argument);
}

}  // namespace
}  // namespace octaro
