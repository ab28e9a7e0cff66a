#include "calc/decimal_levels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/set_calculation.h"

namespace octaro {
namespace {

const TLevelSet& BuiltInSet(const char* name) {
  for (const TLevelSet& set : BuiltInLevelSets())
    if (set.Name == name) return set;
  throw std::invalid_argument(name);
}

// The range's text first, then each level's.
std::vector<std::string> SetTexts(const TRangeInput& input, const TLevelSet& set, const TPrecision& precision,
                                  TArithmetic arithmetic = TArithmetic::Decimal, char separator = '.') {
  TResultTexts texts;
  CalculateSetTexts(input, TPreparedSet(set), precision, arithmetic, separator, texts);
  std::vector<std::string> all;
  for (std::size_t i = 0; i < texts.Count(); ++i) all.emplace_back(texts[i]);
  return all;
}

// The levels a trader checks with a pencil (low + ratio x range, Bear: high
// - ratio x range, rounded once, a half away from zero), where the classic
// arithmetic's 40-bit prices put them a tick off: each text by its place
// (0 the range, then the levels).
TEST(DecimalLevels, WhatAPencilGives) {
  const struct {
    const char* name;
    TRangeInput input;
    const char* set;
    TPrecision precision;
    std::map<std::size_t, std::string> texts;
    std::map<std::size_t, std::string> classic;  // what the classic arithmetic shows instead
  } cases[] = {
      {"USD/JPY, 3 decimals: 50 % is 151.0795, 150 % is 152.6045",
       {"151.842", "150.317", "150.317", TDirection::Bull},
       "Standard",
       TDecimals{3},
       {{0, "1.525"}, {5, "151.080"}, {12, "152.605"}},
       {{5, "151.079"}, {12, "152.604"}}},
      {"crude oil on its tick 0.01: 75 % is 82.085, 125 % 82.855, 175 % 83.625",
       {"82.47", "80.93", "80.93", TDirection::Bull},
       "Standard",
       TTick{"1", 2},
       {{0, "1.54"}, {8, "82.09"}, {11, "82.86"}, {13, "83.63"}},
       {{8, "82.08"}, {11, "82.85"}, {13, "83.62"}}},
      {"EUR/USD, 5 decimals: 125 % is 1.089395, 175 % 1.093505",
       {"1.08734", "1.07912", "1.07912", TDirection::Bull},
       "Standard",
       TDecimals{5},
       {{11, "1.08940"}, {13, "1.09351"}},
       {{11, "1.08939"}, {13, "1.09350"}}},
      {"a penny stock, 4 decimals: 50 % is 0.07715",
       {"0.0803", "0.0740", "0.0740", TDirection::Bull},
       "Standard",
       TDecimals{4},
       {{5, "0.0772"}},
       {{5, "0.0771"}}},
      {"a sub-cent coin, 8 decimals: 50 % is 0.000011105",
       {"0.00001221", "0.00001", "0.00001", TDirection::Bull},
       "Standard",
       TDecimals{8},
       {{0, "0.00000221"}, {5, "0.00001111"}},
       {{5, "0.00001110"}}},
      {"Bitcoin, 2 decimals: the thirds are thirds, not 0.33333",
       {"108250.5", "98010", "98010", TDirection::Bull},
       "Standard",
       TDecimals{2},
       {{3, "101423.50"}, {7, "104837.00"}},
       {{3, "101423.47"}, {7, "104837.03"}}},
      {"ES on its tick, a rally: 61.8 % retraces to 5123.75 - 0.618 x 36.5 = 5101.193",
       {"5123.75", "5087.25", "5087.25", TDirection::Bull},
       "Fibonacci retracements",
       TTick{"25", 2},
       {{0, "36.50"}, {1, "5123.75"}, {5, "5101.25"}, {6, "5095.00"}, {7, "5087.25"}},
       {}},
      {"ES on its tick, a fall: 61.8 % retraces up from the low, whatever the start",
       {"5123.75", "5087.25", "5100", TDirection::Bear},
       "Fibonacci retracements",
       TTick{"25", 2},
       {{1, "5087.25"}, {5, "5109.75"}, {7, "5123.75"}},
       {}},
      {"EUR/USD retracements of a rally, 5 decimals",
       {"1.08512", "1.07198", "1.07198", TDirection::Bull},
       "Fibonacci retracements",
       TDecimals{5},
       {{1, "1.08512"}, {2, "1.08202"}, {5, "1.07700"}, {6, "1.07479"}, {7, "1.07198"}},
       {}},
      {"extensions count from the start: down from the high for Bear",
       {"5321.75", "5288.25", "5321.75", TDirection::Bear},
       "Fibonacci extensions",
       TTick{"25", 2},
       {{1, "5279.25"}, {7, "5179.75"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> decimal = SetTexts(c.input, BuiltInSet(c.set), c.precision);
    for (const auto& [at, text] : c.texts) EXPECT_EQ(decimal.at(at), text) << "at " << at;
    if (c.classic.empty()) continue;
    const std::vector<std::string> classic = SetTexts(c.input, BuiltInSet(c.set), c.precision, TArithmetic::Classic);
    for (const auto& [at, text] : c.classic) EXPECT_EQ(classic.at(at), text) << "classic at " << at;
    // The fourteen levels alone say the same.
    const TRangeOutput ladder = CalculateLevels(c.input, c.precision, TArithmetic::Decimal, '.');
    EXPECT_EQ(ladder.RangeText, decimal[0]);
    for (std::size_t i = 0; i < kLevelCount; ++i) EXPECT_EQ(ladder.LevelTexts[i], decimal[i + 1]);
  }
}

// What the decimal arithmetic keeps of the classic one (the same errors in
// the same order, the same limits) and what it writes differently: every
// digit, no negative zero, the high compared as typed.
TEST(DecimalLevels, BoundariesAndErrors) {
  const TLevelSet& standard = BuiltInSet("Standard");
  const struct {
    const char* name;
    TRangeInput input;
    TPrecision precision;
    std::map<std::size_t, std::string> texts;
  } cases[] = {
      {"a level that rounds to zero has no sign", {"4.5", "0.5", "0.25", TDirection::Bear}, TDecimals{0}, {{1, "0"}}},
      {"nor with decimals", {"2.53125", "0.5", "0.25", TDirection::Bear}, TDecimals{3}, {{1, "-0.004"}, {2, "-0.258"}}},
      {"a zero on a tick", {"1", "0", "0.125", TDirection::Bear}, TTick{"25", 2}, {{1, "0.00"}}},
      {"every digit, never the scientific form",
       {"1E20", "0", "", TDirection::Bull},
       TDecimals{2},
       {{0, "100000000000000000000.00"}, {1, "12500000000000000000.00"}}},
      {"a difference the 40-bit prices cannot hold",
       {"1.00000000000000001", "1", "1", TDirection::Bull},
       TDecimals{9},
       {{0, "0.000000000"}, {14, "1.000000000"}}},
      {"beyond 64 bits: 19 significant digits",
       {"1234567890.123456789", "0.000000001", "", TDirection::Bull},
       TDecimals{9},
       {{0, "1234567890.123456788"}, {1, "154320986.265432099"}}},
      {"beyond 128 bits: a price of 45 digits",
       {"123456789012345678901234567890.123456789012345", "0", "", TDirection::Bull},
       TDecimals{9},
       {{5, "61728394506172839450617283945.061728395"}}},
      {"a price below the smallest Price reads as zero",
       {"1", "1E-40", "1E-40", TDirection::Bull},
       TDecimals{9},
       {{0, "1.000000000"}, {1, "0.125000000"}}},
      {"the largest Price",
       {"1.7E38", "0", "", TDirection::Bull},
       TDecimals{0},
       {{0, "170000000000000000000000000000000000000"}}},
      {"the separator in force", {"12,5", "10", "10", TDirection::Bull}, TTick{"5", 1}, {{0, "2,5"}, {1, "10,5"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char separator = c.input.HighText == "12,5" ? ',' : '.';
    const std::vector<std::string> texts = SetTexts(c.input, standard, c.precision, TArithmetic::Decimal, separator);
    for (const auto& [at, text] : c.texts) EXPECT_EQ(texts.at(at), text) << "at " << at;
  }

  // The first error met, in the classic arithmetic's order and with its
  // messages: low, high, the range, start, then the high not above the low.
  const struct {
    TRangeInput input;
    std::string message;
  } errors[] = {
      {{"", "abc", "", TDirection::Bull}, "'abc' is not a valid floating point value"},
      {{"x", "", "", TDirection::Bull}, "'' is not a valid floating point value"},
      {{"1", "2", "x", TDirection::Bull}, "'x' is not a valid floating point value"},
      {{"1E39", "1", "", TDirection::Bull}, "Floating point overflow"},
      {{"1E38", "-1E38", "x", TDirection::Bull}, "Floating point overflow"},
      {{"1", "1", "", TDirection::Bull}, "The High Value must be greater than the Low Value."},
      {{"1E-40", "0", "", TDirection::Bull}, "The High Value must be greater than the Low Value."},
      {{"2", "1", "1E5000", TDirection::Bull}, "'1E5000' is not a valid floating point value"},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(e.input.HighText + " " + e.input.LowText + " " + e.input.StartText);
    try {
      SetTexts(e.input, standard, TDecimals{2});
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), e.message);
    }
  }
}

}  // namespace
}  // namespace octaro
