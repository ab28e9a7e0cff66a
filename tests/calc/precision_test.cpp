#include "calc/precision.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/levels.h"

namespace octaro {
namespace {

TEST(ParseDecimals, TakesOneDigitFromZeroToNine) {
  for (int count = 0; count <= 9; ++count) {
    const TParsed<TDecimals> decimals = ParseDecimals(std::to_string(count));
    ASSERT_TRUE(decimals) << count;
    EXPECT_EQ(decimals->Count, count);
  }
  for (const char* text : {"10", "-1", "+2", " 2", "2 ", "2.0", "0x2", "", "x", "\xd9\xa2"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseDecimals(text));
  }
  EXPECT_EQ(ParseDecimals("1\x1b[2J").Message("--decimals"),
            "--decimals must be a number from 0 to 9, not '1\\x1b[2J'");
}

// One calculation by each kind of precision; the texts are the exact
// model's (tests/model).
TEST(CalculateLevels, WritesEveryTextByThePrecision) {
  const TTick quarter = *(ParseTick("0.25", '.'));
  const struct {
    const char* name;
    TRangeInput input;
    TPrecision precision;
    std::vector<std::string> texts;
  } cases[] = {
      {"a future in quarters, two decimals: most levels off the tick",
       {"5321.75", "5288.25", "5288.25", TDirection::Bull},
       TDecimals{2},
       {"33.50", "5292.44", "5296.63", "5299.42", "5300.81", "5305.00", "5309.19", "5310.58", "5313.38", "5317.56",
        "5321.75", "5330.13", "5338.50", "5346.88", "5355.25"}},
      {"the same snapped to its tick",
       {"5321.75", "5288.25", "5288.25", TDirection::Bull},
       quarter,
       {"33.50", "5292.50", "5296.75", "5299.50", "5300.75", "5305.00", "5309.25", "5310.50", "5313.50", "5317.50",
        "5321.75", "5330.25", "5338.50", "5347.00", "5355.25"}},
      {"a currency pair with five decimals, bear",
       {"1.08512", "1.07198", "1.08512", TDirection::Bear},
       TDecimals{5},
       {"0.01314", "1.08348", "1.08183", "1.08074", "1.08019", "1.07855", "1.07691", "1.07636", "1.07527", "1.07362",
        "1.07198", "1.06870", "1.06541", "1.06213", "1.05884"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRangeOutput output = CalculateLevels(c.input, c.precision, '.');
    std::vector<std::string> texts{output.RangeText};
    texts.insert(texts.end(), output.LevelTexts.begin(), output.LevelTexts.end());
    EXPECT_EQ(texts, c.texts);
  }
}

}  // namespace
}  // namespace octaro
