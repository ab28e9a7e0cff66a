#include "calc/ratios.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/precision.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using test::W;

bool SameBits(const TWorking& a, const TWorking& b) {
  const TWorkingParts x = SplitWorking(a), y = SplitWorking(b);
  return x.Significand == y.Significand && x.Exponent == y.Exponent && x.Negative == y.Negative;
}

// Prices of every kind the steps treat differently: whole, cents, many
// decimals, tiny, huge, negative.
std::string RandomPrice(std::mt19937_64& random) {
  const std::uint64_t digits = random() % 100000000000ULL;
  const int power = static_cast<int>(random() % 60) - 40;
  return (random() % 5 == 0 ? "-" : "") + std::to_string(digits) + "E" + std::to_string(power);
}

// The standard set is the fourteen levels: every value the same, bit for bit.
TEST(LevelSet, StandardSetIsTheFourteenLevels) {
  const std::vector<TWorking> ratios = RatioValues(StandardLevelSet());
  std::mt19937_64 random(20261217);
  std::vector<TWorking> levels;
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    const TRangeInput input{RandomPrice(random), RandomPrice(random), i % 3 == 0 ? "" : RandomPrice(random),
                            i % 2 == 0 ? TDirection::Bull : TDirection::Bear};
    TRangeValues expected;
    try {
      expected = CalculateLevelValues(input, '.');
    } catch (const std::exception&) {
      EXPECT_ANY_THROW(CalculateSetValues(input, TMeasuredFrom::Start, ratios, '.', levels));
      continue;
    }
    const TWorking range = CalculateSetValues(input, TMeasuredFrom::Start, ratios, '.', levels);
    ASSERT_TRUE(SameBits(range, expected.Range)) << input.HighText << " " << input.LowText;
    ASSERT_EQ(levels.size(), kLevelCount);
    for (std::size_t k = 0; k < kLevelCount; ++k)
      ASSERT_TRUE(SameBits(levels[k], expected.Levels[k])) << input.HighText << " " << input.LowText << " " << k;
    ++compared;
  }
  EXPECT_GT(compared, 10000);  // most random ranges calculate
}

TEST(LevelSet, BuiltInSets) {
  const auto& sets = BuiltInLevelSets();
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0].Name, "Standard");
  EXPECT_EQ(RatioCaption(sets[0].Ratios[2], '.'), "1/3 (33.3%)");
  EXPECT_EQ(sets[1].Name, "Fibonacci retracements");
  EXPECT_EQ(sets[2].Name, "Fibonacci extensions");
  std::vector<std::string> captions;
  for (const TRatio& ratio : sets[1].Ratios) captions.push_back(RatioCaption(ratio, ','));
  EXPECT_EQ(captions, (std::vector<std::string>{"0%", "23,6%", "38,2%", "50%", "61,8%", "78,6%", "100%"}));
  for (const TLevelSet& set : sets) {
    const std::vector<TWorking> values = RatioValues(set);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(SameBits(values[i], W(set.Ratios[i].Text)));
  }
}

// A forex range with the retracements, a futures range snapped to its tick
// with the extensions, and a bear set measured down from the high; the
// retracements back from the end of the move: down from the high after a
// rally, up from the low after a fall, whatever the start price.
TEST(LevelSet, WorkedExamples) {
  const struct {
    const char* name;
    TRangeInput input;
    std::size_t set;
    TPrecision precision;
    std::vector<std::string> texts;  // range, then the levels
  } cases[] = {
      {"EUR/USD retracements, 5 decimals",
       {"1.08512", "1.07198", "1.07198", TDirection::Bull},
       1,
       TDecimals{5},
       {"0.01314", "1.08512", "1.08202", "1.08010", "1.07855", "1.07700", "1.07479", "1.07198"}},
      {"ES retracements on the tick 0.25",
       {"5321.75", "5288.25", "5288.25", TDirection::Bull},
       1,
       TTick{"25", 2},
       {"33.50", "5321.75", "5313.75", "5309.00", "5305.00", "5301.00", "5295.50", "5288.25"}},
      {"ES retracements of a fall, from another start price",
       {"5321.75", "5288.25", "5300", TDirection::Bear},
       1,
       TTick{"25", 2},
       {"33.50", "5288.25", "5296.25", "5301.00", "5305.00", "5309.00", "5314.50", "5321.75"}},
      {"ES extensions down from the high",
       {"5321.75", "5288.25", "5321.75", TDirection::Bear},
       2,
       TTick{"25", 2},
       {"33.50", "5279.25", "5274.50", "5267.50", "5254.75", "5234.00", "5200.50", "5179.75"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TWorking> levels;
    std::vector<std::string> texts{ResultText(CalculateSetValues(c.input, BuiltInLevelSets()[c.set].From,
                                                                 RatioValues(BuiltInLevelSets()[c.set]), '.', levels),
                                              c.precision, '.')};
    for (const TWorking& level : levels) texts.push_back(ResultText(level, c.precision, '.'));
    EXPECT_EQ(texts, c.texts);
  }
  std::vector<TWorking> levels;
  EXPECT_THROW(CalculateSetValues({"1", "2", "", TDirection::Bull}, TMeasuredFrom::Start,
                                  RatioValues(StandardLevelSet()), '.', levels),
               EHighNotAboveLow);
}

// Each accepted ratio is the working value nearest its text (as MPFR rounds
// it), kept with "." and without the blanks around it.
TEST(ParseRatio, ReadsTheNearestValue) {
  const struct {
    const char* text;
    char separator;
    const char* stored;
    const char* value;  // its nearest value is W(value)
  } cases[] = {
      {"0.618", '.', "0.618", "0.618"},
      {" -0.5 ", '.', "-0.5", "-0.5"},
      {"0,786", ',', "0.786", "0.786"},
      {"0", '.', "0", "0"},
      {"1000", '.', "1000", "1000"},
      {"-1000.000", '.', "-1000.000", "-1000"},
      {"1E-30", '.', "1E-30", "1E-30"},  // a price text reads this one an ulp away
      {"0.123456789012345678", '.', "0.123456789012345678", "0.123456789012345678"},
      {"999.999999999999999", '.', "999.999999999999999", "999.999999999999999"},
      {"2.50000000000000000000000", '.', "2.50000000000000000000000", "2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TParsed<TParsedRatio> parsed = ParseRatio(c.text, c.separator);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Text, c.stored);
    EXPECT_TRUE(SameBits(parsed->Value, W(c.value)));
  }
  EXPECT_TRUE(IsNegative(ParseRatio("-0", '.')->Value));
}

TEST(ParseRatio, RefusesWithTheReason) {
  const struct {
    const char* text;
    char separator;
    const char* message;
  } cases[] = {
      {"abc", '.', "--ratio must be a number such as 0.618 or -0.5 (the decimal separator is \".\"), not 'abc'"},
      {"", '.', "--ratio must be a number such as 0.618 or -0.5 (the decimal separator is \".\"), not ''"},
      {"0.618", ',', "--ratio must be a number such as 0,618 or -0,5 (the decimal separator is \",\"), not '0.618'"},
      {"0.1234567890123456789", '.', "--ratio '0.1234567890123456789' has more than 18 significant digits"},
      {"1234567890123456789E-20", '.', "--ratio '1234567890123456789E-20' has more than 18 significant digits"},
      {"1000.0000001", '.', "--ratio '1000.0000001' is outside -1000 to 1000"},
      {"-1001", '.', "--ratio '-1001' is outside -1000 to 1000"},
      {"1E4", '.', "--ratio '1E4' is outside -1000 to 1000"},
  };
  for (const auto& c : cases) {
    const TParsed<TParsedRatio> parsed = ParseRatio(c.text, c.separator);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.Message("--ratio"), c.message);
  }
  EXPECT_EQ(RatioCount(0).Message(), "a level set needs at least one ratio");
  EXPECT_EQ(*RatioCount(64), 64u);
  EXPECT_EQ(RatioCount(65).Message(), "a level set has at most 64 ratios, not 65");
  EXPECT_THROW(RatioValues({"none", {}}), std::invalid_argument);
  EXPECT_THROW(RatioValues({"bad", {{"x", ""}}}), std::invalid_argument);
}

TEST(DefaultRatioCaption, IsThePercentageTheTextWrites) {
  const struct {
    const char* ratio;
    const char* caption;
  } cases[] = {
      {"0.236", "23.6%"},  {"1", "100%"},          {"2.0", "200%"},  {"0", "0%"},
      {"-0", "0%"},        {"-0.5", "-50%"},       {"1E-3", "0.1%"}, {"0.00001", "0.001%"},
      {"1000", "100000%"}, {"0.33333", "33.333%"}, {".5", "50%"},    {"0.123456789012345678", "12.3456789012345678%"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultRatioCaption(c.ratio, '.'), c.caption) << c.ratio;
  EXPECT_EQ(DefaultRatioCaption("1.272", ','), "127,2%");
  EXPECT_EQ(RatioCaption({"0.618", "Golden pocket"}, '.'), "Golden pocket");
}

}  // namespace
}  // namespace octaro
