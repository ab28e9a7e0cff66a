#include "calc/tick.h"

#include <gtest/gtest.h>

#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using test::W;

// The texts are the exact model's (tests/model).
TEST(FormatTickText, TheNearestMultipleHalvesAwayFromZero) {
  const struct {
    const char* tick;
    const char* value;  // the working value nearest this text
    const char* text;
  } cases[] = {
      {"0.25", "0.125", "0.25"},  // exactly half way
      {"0.25", "-0.125", "-0.25"},
      {"0.25", "0.375", "0.50"},
      {"0.25", "0.12499999999999999999", "0.00"},  // one step of the working format below half way
      {"0.25", "21270.625", "21270.75"},
      {"0.25", "-0.1", "0.00"},  // zero has no sign
      {"0.25", "1E20", "100000000000000000000.00"},
      {"0.01", "0.125", "0.13"},
      {"0.01", "-0.125", "-0.13"},
      {"0.01", "-99.995", "-100.00"},
      {"0.0001", "0.03125", "0.0313"},
      {"0.0001", "-0.03125", "-0.0313"},
      // Just below half way: through its 18-digit text, 1.07362500000000000,
      // it would round up.
      {"0.0001", "1.073625", "1.0736"},
      {"0.03125", "0.015625", "0.03125"},
      {"0.03125", "-0.015625", "-0.03125"},
      {"0.03125", "0.046875", "0.06250"},
      {"0.03125", "100.99", "101.00000"},
      {"0.03125", "-0.0078125", "0.00000"},
      {"1E1", "15", "20"},
      {"0.250", "0.125", "0.250"},  // the tick's text decides the decimals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.tick);
    const std::optional<TTick> tick = ParseTick(c.tick, '.');
    ASSERT_TRUE(tick);
    EXPECT_EQ(FormatTickText(W(c.value), *tick, '.'), c.text);
  }
  EXPECT_EQ(FormatTickText(W("0.125"), *ParseTick("0,01", ','), ','), "0,13");
}

TEST(ParseTick, TakesAPositivePriceWithAtMostFortyDecimals) {
  for (const char* text : {"0.25", " 0.5 ", "+1", "1E38", "3E-39", "0.0000000000000000000000000000000000000030"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ParseTick(text, '.'));
  }
  for (const char* text : {"0", "0.000", "-0.25", "x", "", "0,25", "1E-41",
                           "0.25000000000000000000000000000000000000000", "1E39", "2E-39", "1E-4999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseTick(text, '.'));
  }
}

}  // namespace
}  // namespace octaro
