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
    const TParsed<TTick> tick = ParseTick(c.tick, '.');
    ASSERT_TRUE(tick);
    EXPECT_EQ(FormatTickText(W(c.value), *tick, '.'), c.text);
  }
  EXPECT_EQ(FormatTickText(W("0.125"), *(ParseTick("0,01", ',')), ','), "0,13");
}

TEST(ParseTick, TakesAPositivePriceWithAtMostFortyDecimals) {
  for (const char* text : {"0.25", " 0.5 ", "+1", "1E38", "3E-39", "0.0000000000000000000000000000000000000030"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ParseTick(text, '.'));
  }
}

// A tick is written back as its text reads, whatever form it was typed in.
TEST(TickText, WritesTheTickWithItsOwnDecimals) {
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {{"0.25", "0.25"}, {"0.250", "0.250"},   {".015625", "0.015625"}, {"5", "5"},
               {"1E1", "10"},    {"2.5E-3", "0.0025"}, {"+12.5", "12.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(TickText(*(ParseTick(c.typed, '.')), '.'), c.text);
  }
  EXPECT_EQ(TickText(*(ParseTick("0,01", ',')), ','), "0,01");
}

// Each refusal says why; one that is too small is that, whatever its
// decimals.
TEST(ParseTick, NamesWhyATextIsNoTick) {
  const struct {
    const char* text;
    TFault fault;
  } cases[] = {
      {"0", TFault::TickNotAPositivePrice},
      {"0.000", TFault::TickNotAPositivePrice},
      {"-0.25", TFault::TickNotAPositivePrice},
      {"-1E-41", TFault::TickNotAPositivePrice},
      {"x", TFault::TickNotAPositivePrice},
      {"", TFault::TickNotAPositivePrice},
      {"0,25", TFault::TickNotAPositivePrice},
      {"1E39", TFault::TickTooLarge},
      {"1E4999", TFault::TickTooLarge},  // beyond the working format too
      {"2E-39", TFault::TickTooSmall},
      {"1E-41", TFault::TickTooSmall},
      {"1E-4999", TFault::TickTooSmall},
      {"0.25000000000000000000000000000000000000000", TFault::TickTooManyDecimals},
      {"12345E-41", TFault::TickTooManyDecimals},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TParsed<TTick> tick = ParseTick(c.text, '.');
    ASSERT_FALSE(tick);
    EXPECT_EQ(tick.Fault().Kind, c.fault);
  }
}

// The message names the tick as the caller does, quotes the text as
// VisibleText shows it and writes its examples with the separator in force.
TEST(ParseTick, ItsMessagesWriteTheirExamplesAndLimitsWithTheSeparatorInForce) {
  const struct {
    char separator;
    const char* text;
    const char* message;
  } cases[] = {
      {',', "0.25",
       "--tick must be a positive price such as 0,25 or 0,0001 (the decimal separator is \",\"), not '0.25'"},
      {'.', "\x1b[2J",
       "--tick must be a positive price such as 0.25 or 0.0001 (the decimal separator is \".\"), not '\\x1b[2J'"},
      {',', "1E-41", "--tick '1E-41' is too small to be stored as a price (the smallest is about 2,94E-39)"},
      {'.', "1E39", "--tick '1E39' is too large to be stored as a price (the largest is about 1.7E38)"},
      {'.', "12345E-41", "--tick '12345E-41' has more than 40 decimals"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ParseTick(c.text, c.separator).Message("--tick"), c.message);
  }
}

}  // namespace
}  // namespace octaro
