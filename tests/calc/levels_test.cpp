#include "calc/levels.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/errors.h"
#include "calc/ratios.h"

namespace octaro {
namespace {

using Texts = std::vector<std::string>;

Texts All(const TRangeOutput& output) {
  Texts texts{output.RangeText};
  texts.insert(texts.end(), output.LevelTexts.begin(), output.LevelTexts.end());
  return texts;
}

struct LevelsCase {
  const char* name;
  TRangeInput input;
  int decimals;
  Texts texts;  // range, then the fourteen levels, bare
};

constexpr auto Bull = TDirection::Bull;
constexpr auto Bear = TDirection::Bear;

TEST(CalculateLevels, WorkedExamples) {
  const LevelsCase cases[] = {
      {"bull, whole numbers: halves round away from zero",
       {"12", "10", "10", Bull},
       0,
       {"2", "10", "11", "11", "11", "11", "11", "11", "12", "12", "12", "13", "13", "14", "14"}},
      {"bull, two decimals",
       {"12", "10", "10", Bull},
       2,
       {"2.00", "10.25", "10.50", "10.67", "10.75", "11.00", "11.25", "11.33", "11.50", "11.75", "12.00", "12.50",
        "13.00", "13.50", "14.00"}},
      {"the thirds use 0.33333 and 0.66667",
       {"400000", "100000", "100000", Bull},
       0,
       {"300000", "137500", "175000", "199999", "212500", "250000", "287500", "300001", "325000", "362500", "400000",
        "475000", "550000", "625000", "700000"}},
      {"bear, whole numbers",
       {"120", "100", "120", Bear},
       0,
       {"20", "118", "115", "113", "113", "110", "108", "107", "105", "103", "100", "95", "90", "85", "80"}},
      {"bear, two decimals",
       {"120", "100", "120", Bear},
       2,
       {"20.00", "117.50", "115.00", "113.33", "112.50", "110.00", "107.50", "106.67", "105.00", "102.50", "100.00",
        "95.00", "90.00", "85.00", "80.00"}},
      {"empty start gives bare fractions, bull",
       {"120", "100", "", Bull},
       2,
       {"20.00", "2.50", "5.00", "6.67", "7.50", "10.00", "12.50", "13.33", "15.00", "17.50", "20.00", "25.00", "30.00",
        "35.00", "40.00"}},
      {"empty start ignores the direction",
       {"120", "100", "", Bear},
       2,
       {"20.00", "2.50", "5.00", "6.67", "7.50", "10.00", "12.50", "13.33", "15.00", "17.50", "20.00", "25.00", "30.00",
        "35.00", "40.00"}},
      {"the price nearest 2.675 lies below it",
       {"2.675", "0", "", Bull},
       2,
       {"2.67", "0.33", "0.67", "0.89", "1.00", "1.34", "1.67", "1.78", "2.01", "2.34", "2.67", "3.34", "4.01", "4.68",
        "5.35"}},
      {"a negative level rounding to nothing keeps its sign",
       {"4.5", "0.5", "0.25", Bear},
       0,
       {"4", "-0", "-1", "-1", "-1", "-2", "-2", "-2", "-3", "-3", "-4", "-5", "-6", "-7", "-8"}},
      {"the same with two decimals",
       {"4.5", "0.5", "0.25", Bear},
       2,
       {"4.00", "-0.25", "-0.75", "-1.08", "-1.25", "-1.75", "-2.25", "-2.42", "-2.75", "-3.25", "-3.75", "-4.75",
        "-5.75", "-6.75", "-7.75"}},
      {"a tiny negative level: -0.00 with decimals",
       {"2.53125", "0.5", "0.25", Bear},
       2,
       {"2.03", "-0.00", "-0.26", "-0.43", "-0.51", "-0.77", "-1.02", "-1.10", "-1.27", "-1.53", "-1.78", "-2.29",
        "-2.80", "-3.30", "-3.81"}},
      {"...and 0 with whole numbers",
       {"2.53125", "0.5", "0.25", Bear},
       0,
       {"2", "0", "-0", "-0", "-1", "-1", "-1", "-1", "-1", "-2", "-2", "-2", "-3", "-3", "-4"}},
      {"from 1E18 on the scientific form",
       {"1E20", "0", "", Bull},
       0,
       {"9.99999999999486198E19", "1.24999999999935775E19", "2.49999999999871549E19", "3.33329999999828734E19",
        "3.74999999999807324E19", "4.99999999999743099E19", "6.24999999999678874E19", "6.66669999999657463E19",
        "7.49999999999614648E19", "8.74999999999550423E19", "9.99999999999486198E19", "1.24999999999935775E20",
        "1.4999999999992293E20", "1.74999999999910085E20", "1.9999999999989724E20"}},
      {"a low price too small for a price reads as zero",
       {"1", "1E-40", "", Bull},
       2,
       {"1.00", "0.13", "0.25", "0.33", "0.38", "0.50", "0.63", "0.67", "0.75", "0.88", "1.00", "1.25", "1.50", "1.75",
        "2.00"}},
  };
  const std::vector<TWorking> standard = RatioValues(StandardLevelSet());
  for (const LevelsCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(All(CalculateLevels(c.input, TDecimals{c.decimals}, '.')), c.texts);
    std::vector<TWorking> levels;
    Texts asSet{ResultText(CalculateSetValues(c.input, TMeasuredFrom::Start, standard, '.', levels),
                           TDecimals{c.decimals}, '.')};
    for (const TWorking& level : levels) asSet.push_back(ResultText(level, TDecimals{c.decimals}, '.'));
    EXPECT_EQ(asSet, c.texts) << "as the standard level set";
  }
}

TEST(CalculateLevels, ReadsAndWritesTheGivenSeparator) {
  const TRangeOutput output = CalculateLevels({"12,5", "10", "10", Bull}, TDecimals{2}, ',');
  EXPECT_EQ(output.RangeText, "2,50");
  EXPECT_EQ(output.LevelTexts[0], "10,31");
  EXPECT_THROW(CalculateLevels({"12.5", "10", "10", Bull}, TDecimals{2}, ','), EInvalidPriceText);
}

template <typename Error>
std::string FailureOf(const TRangeInput& input) {
  try {
    CalculateLevels(input, TDecimals{0}, '.');
  } catch (const Error& error) {
    return error.what();
  } catch (const std::exception& other) {
    return std::string("other error: ") + other.what();
  }
  return "no error";
}

TEST(CalculateLevels, RaisesTheFirstFailureInStepOrder) {
  // low before high
  EXPECT_EQ(FailureOf<EInvalidPriceText>({"", "abc", "", Bull}), "'abc' is not a valid floating point value");
  EXPECT_EQ(FailureOf<EInvalidPriceText>({"xyz", "", "", Bull}), "'' is not a valid floating point value");
  EXPECT_EQ(FailureOf<EInvalidPriceText>({"xyz", "1", "", Bull}), "'xyz' is not a valid floating point value");
  // the start text before the comparison
  EXPECT_EQ(FailureOf<EInvalidPriceText>({"1", "2", "x", Bull}), "'x' is not a valid floating point value");
  EXPECT_EQ(FailureOf<EInvalidPriceText>({"12", "10", " ", Bull}), "' ' is not a valid floating point value");
  // the range is stored before the comparison
  EXPECT_EQ(FailureOf<EPriceOverflow>({"-1E38", "1E38", "", Bull}), "Floating point overflow");
  EXPECT_EQ(FailureOf<EPriceOverflow>({"1E38", "-1E38", "", Bull}), "Floating point overflow");
  EXPECT_EQ(FailureOf<EPriceOverflow>({"1E39", "0", "abc", Bull}), "Floating point overflow");
  EXPECT_EQ(FailureOf<EPriceOverflow>({"2", "1", "-1E39", Bear}), "Floating point overflow");
  EXPECT_EQ(FailureOf<EHighNotAboveLow>({"5", "5", "5", Bull}), "The High Value must be greater than the Low Value.");
  EXPECT_EQ(FailureOf<EHighNotAboveLow>({"100", "120", "120", Bear}),
            "The High Value must be greater than the Low Value.");
  // equal once stored as prices, though the texts differ
  EXPECT_EQ(FailureOf<EHighNotAboveLow>({"1.0000000000001", "1", "", Bull}),
            "The High Value must be greater than the Low Value.");
}

TEST(CalculateLevels, ErrorClassNamesAreTheBareNames) {
  EXPECT_EQ(ErrorClassName(EPriceOverflow()), "EPriceOverflow");
  EXPECT_EQ(ErrorClassName(EInvalidPriceText("x")), "EInvalidPriceText");
  EXPECT_EQ(ErrorClassName(std::bad_alloc()), "std::bad_alloc");
  EXPECT_EQ(ErrorClassName(std::length_error("x")), "std::length_error");
  // Another class by the nearest of those it derives from.
  struct EOther : std::out_of_range {
    EOther() : std::out_of_range("other") {}
  };
  EXPECT_EQ(ErrorClassName(EOther()), "std::out_of_range");
  EXPECT_EQ(ErrorClassName(std::exception()), "std::exception");
}

TEST(AsSentence, AddsAFullStopOnlyWhereMissing) {
  const struct {
    const char* message;
    const char* sentence;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"The High Value must be greater than the Low Value.", "The High Value must be greater than the Low Value."},
      {"Cannot open 'x': No such file", "Cannot open 'x': No such file."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AsSentence(c.message), c.sentence) << c.message;
}

}  // namespace
}  // namespace octaro
