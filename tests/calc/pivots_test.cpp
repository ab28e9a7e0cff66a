#include "calc/pivots.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/errors.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

using test::W;

// Each level's text, from the top down.
std::vector<std::string> PivotTexts(const TPivotInput& input, TPivotKind kind, const TPrecision& precision,
                                    char separator = '.') {
  std::vector<std::string> texts;
  for (TPivotValue& level : CalculatePivots(input, kind, precision, separator)) texts.push_back(std::move(level.Text));
  return texts;
}

// Each level's text by its name.
std::map<std::string, std::string> NamedTexts(const TPivotInput& input, TPivotKind kind, const TPrecision& precision) {
  std::map<std::string, std::string> texts;
  for (const TPivotValue& level : CalculatePivots(input, kind, precision, '.')) texts.emplace(level.Name, level.Text);
  return texts;
}

// Worked examples that public pages give, each level as the page shows it.
// Where ours differs, our text and why: a page that computes in binary
// floating point rounds a half that is not one in binary either way, and
// some pages use other factors than the published formulas.
TEST(Pivots, PublishedExamples) {
  const struct {
    const char* page;
    TPivotKind kind;
    TPivotInput input;
    TPrecision precision;
    std::map<std::string, std::string> shown;
    std::map<std::string, std::pair<std::string, std::string>> ours;  // where it differs: ours, and why
  } cases[] = {
      // The page lists the levels of the session it starts with, not its
      // prices; these (P, R2 and the Camarilla levels fix H, L and C) give
      // every figure it shows. Its DeMark column has the close below the open.
      {"niftytrader.in/pivot-calculator, first session: classic",
       TPivotKind::Classic,
       {"18843.95", "18600", "18650"},
       TDecimals{2},
       {{"R3", "19039.92"},
        {"R2", "18941.93"},
        {"R1", "18795.97"},
        {"P", "18697.98"},
        {"S1", "18552.02"},
        {"S2", "18454.03"},
        {"S3", "18308.07"}},
       {}},
      {"niftytrader.in/pivot-calculator, first session: Woodie",
       TPivotKind::Woodie,
       {"18843.95", "18600", "18650"},
       TDecimals{2},
       {{"R2", "18929.94"}, {"R1", "18771.98"}, {"P", "18685.99"}, {"S1", "18528.02"}, {"S2", "18442.04"}},
       {{"S1",
         {"18528.03",
          "2P - H is 18528.025, a half; in binary floating point it is 18528.024999999998, "
          "which rounds down"}}}},
      {"niftytrader.in/pivot-calculator, first session: Camarilla",
       TPivotKind::Camarilla,
       {"18843.95", "18600", "18650"},
       TDecimals{2},
       {{"R4", "18784.17"},
        {"R3", "18717.09"},
        {"R2", "18694.72"},
        {"R1", "18672.36"},
        {"S1", "18627.64"},
        {"S2", "18605.28"},
        {"S3", "18582.91"},
        {"S4", "18515.83"}},
       {}},
      {"niftytrader.in/pivot-calculator, first session: Fibonacci",
       TPivotKind::Fibonacci,
       {"18843.95", "18600", "18650"},
       TDecimals{2},
       {{"R3", "18941.93"},
        {"R2", "18848.79"},
        {"R1", "18791.17"},
        {"P", "18697.98"},
        {"S1", "18604.79"},
        {"S2", "18547.17"},
        {"S3", "18454.03"}},
       {{"R2", {"18848.74", "the page takes 0.6182 for 0.618, as its rules say"}},
        {"S2", {"18547.22", "the page takes 0.6182 for 0.618, as its rules say"}}}},
      {"niftytrader.in/pivot-calculator, first session: DeMark",
       TPivotKind::DeMark,
       {"18843.95", "18600", "18650", "18700"},
       TDecimals{2},
       {{"R1", "18746.975"}, {"S1", "18503.025"}},
       {{"R1", {"18746.98", "the page writes DeMark's levels unrounded; at two decimals the half goes up"}},
        {"S1", {"18503.03", "the page writes DeMark's levels unrounded; at two decimals the half goes up"}}}},
      {"niftytrader.in/pivot-calculator, second session: classic",
       TPivotKind::Classic,
       {"22800", "22156", "22750"},
       TDecimals{2},
       {{"R3", "23625.33"},
        {"R2", "23212.67"},
        {"R1", "22981.33"},
        {"P", "22568.67"},
        {"S1", "22337.33"},
        {"S2", "21924.67"},
        {"S3", "21693.33"}},
       {}},
      {"niftytrader.in/pivot-calculator, second session: Woodie",
       TPivotKind::Woodie,
       {"22800", "22156", "22750"},
       TDecimals{2},
       {{"R2", "23258.00"}, {"R1", "23072.00"}, {"P", "22614.00"}, {"S1", "22428.00"}, {"S2", "21970.00"}},
       {}},
      {"niftytrader.in/pivot-calculator, second session: Camarilla",
       TPivotKind::Camarilla,
       {"22800", "22156", "22750"},
       TDecimals{2},
       {{"R4", "23104.20"},
        {"R3", "22927.10"},
        {"R2", "22868.07"},
        {"R1", "22809.03"},
        {"S1", "22690.97"},
        {"S2", "22631.93"},
        {"S3", "22572.90"},
        {"S4", "22395.80"}},
       {}},
      {"niftytrader.in/pivot-calculator, second session: Fibonacci",
       TPivotKind::Fibonacci,
       {"22800", "22156", "22750"},
       TDecimals{2},
       {{"R3", "23212.67"},
        {"R2", "22966.79"},
        {"R1", "22814.67"},
        {"P", "22568.67"},
        {"S1", "22322.66"},
        {"S2", "22170.55"},
        {"S3", "21924.67"}},
       {{"R2", {"22966.66", "the page takes 0.6182 for 0.618, as its rules say"}},
        {"S2", {"22170.67", "the page takes 0.6182 for 0.618, as its rules say"}}}},
      {"niftytrader.in/pivot-calculator, second session: DeMark (close above the open)",
       TPivotKind::DeMark,
       {"22800", "22156", "22750", "22700"},
       TDecimals{2},
       {{"R1", "23097.00"}, {"S1", "22453.00"}},
       {}},
      // Forum posts that work each level out by hand, four decimals.
      {"indian-forex.com, EUR/GBP of 30 May 2014",
       TPivotKind::Classic,
       {"0.8138", "0.8119", "0.8135"},
       TDecimals{4},
       {{"R3", "0.8161"},
        {"R2", "0.8150"},
        {"R1", "0.8142"},
        {"P", "0.8131"},
        {"S1", "0.8123"},
        {"S2", "0.8112"},
        {"S3", "0.8104"}},
       {}},
      {"indian-forex.com, GBP/CHF of 4 July 2014",
       TPivotKind::Classic,
       {"1.5351", "1.5320", "1.5341"},
       TDecimals{4},
       {{"R3", "1.5386"},
        {"R2", "1.5368"},
        {"R1", "1.5355"},
        {"P", "1.5337"},
        {"S1", "1.5324"},
        {"S2", "1.5306"},
        {"S3", "1.5293"}},
       {}},
      {"indian-forex.com, GBP/AUD of 10 November 2014",
       TPivotKind::Classic,
       {"1.8403", "1.8310", "1.8368"},
       TDecimals{4},
       {{"R3", "1.8504"},
        {"R2", "1.8453"},
        {"R1", "1.8411"},
        {"P", "1.8360"},
        {"S1", "1.8318"},
        {"S2", "1.8267"},
        {"S3", "1.8225"}},
       {}},
      {"invostock.ai, Camarilla lesson: high 100, low 90, close 95",
       TPivotKind::Camarilla,
       {"100", "90", "95"},
       TDecimals{2},
       {{"R4", "98.50"},
        {"R3", "97.75"},
        {"R2", "97"},
        {"R1", "96.50"},
        {"P", "95"},
        {"S1", "93.50"},
        {"S2", "93"},
        {"S3", "92.25"},
        {"S4", "91.50"}},
       {{"R4", {"100.50", "95 + 10 × 1.1 / 2 is 100.5: the page's figure is not its formula's"}},
        {"R2", {"96.83", "95 + 10 × 1.1 / 6 is 96.8333...: the page's figure is not its formula's"}},
        {"R1", {"95.92", "95 + 10 × 1.1 / 12 is 95.9166...: the page's figure is not its formula's"}},
        {"P", {"95.00", "the page writes whole numbers without decimals"}},
        {"S1", {"94.08", "95 - 10 × 1.1 / 12 is 94.0833...: the page's figure is not its formula's"}},
        {"S2", {"93.17", "95 - 10 × 1.1 / 6 is 93.1666...: the page's figure is not its formula's"}},
        {"S4", {"89.50", "95 - 10 × 1.1 / 2 is 89.5: the page's figure is not its formula's"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::map<std::string, std::string> texts = NamedTexts(c.input, c.kind, c.precision);
    for (const auto& [name, shown] : c.shown) {
      SCOPED_TRACE(name);
      const auto differs = c.ours.find(name);
      if (differs == c.ours.end()) {
        EXPECT_EQ(texts.at(name), shown);
      } else {
        SCOPED_TRACE(differs->second.second);
        EXPECT_EQ(texts.at(name), differs->second.first);
        EXPECT_NE(texts.at(name), shown);
      }
    }
  }
}

// Each level rounded once from its exact value, a half away from zero, on
// sessions a trader checks with a pencil.
TEST(Pivots, RoundedOnceFromTheExactValue) {
  const struct {
    const char* name;
    TPivotKind kind;
    TPivotInput input;
    TPrecision precision;
    std::vector<std::string> texts;
  } cases[] = {
      // P is 5306.8333..., R1 = 2P - L is 5325.4166...: 5325.50, where
      // twice the rounded P less L would give 5325.25.
      {"ES on its tick: R1 from the exact P, not the rounded one",
       TPivotKind::Classic,
       {"5321.75", "5288.25", "5310.50"},
       TTick{"25", 2},
       {"5359.00", "5340.25", "5325.50", "5306.75", "5292.00", "5273.25", "5258.50"}},
      // (H - L) × 1.1 = 0.0099: R3 = C + 0.002475 = 1.083975, R1 1.082325,
      // S1 1.080675 and S3 1.079025 are halves; in binary floating point
      // each lies just below its half and rounds down.
      {"EUR/USD, 5 decimals: Camarilla's halves go away from zero",
       TPivotKind::Camarilla,
       {"1.0850", "1.0760", "1.0815"},
       TDecimals{5},
       {"1.08645", "1.08398", "1.08315", "1.08233", "1.08083", "1.08068", "1.07985", "1.07903", "1.07655"}},
      // P = -8.2 / 4 = -2.05 and R2 = P + 2 = -0.05: halves, away from zero.
      {"a negative spread, 1 decimal",
       TPivotKind::Woodie,
       {"-1.0", "-3.0", "-2.1"},
       TDecimals{1},
       {"-0.1", "-1.1", "-2.1", "-3.1", "-4.1"}},
      {"a close above the high (a gap) is a close like any other",
       TPivotKind::Camarilla,
       {"110", "100", "115"},
       TDecimals{2},
       {"120.50", "117.75", "116.83", "115.92", "108.33", "114.08", "113.17", "112.25", "109.50"}},
      // X = H + 2L + C = 37, 2H + L + C = 43, H + L + 2C = 40.
      {"DeMark, the close below the open",
       TPivotKind::DeMark,
       {"12", "8", "9", "1E1"},
       TDecimals{2},
       {"10.50", "9.25", "6.50"}},
      {"DeMark, the close above the open",
       TPivotKind::DeMark,
       {"12", "8", "11", "1E1"},
       TDecimals{2},
       {"13.50", "10.75", "9.50"}},
      {"DeMark, the close at the open, written otherwise",
       TPivotKind::DeMark,
       {"12", "8", "10.0", "1E1"},
       TDecimals{2},
       {"12.00", "10.00", "8.00"}},
      // P = L + 1 exactly: 128-bit integers, and big ones with 9 decimals.
      {"31 digits",
       TPivotKind::Classic,
       {"1000000000000000000000000000003", "1000000000000000000000000000000", "1000000000000000000000000000000"},
       TDecimals{0},
       {"1000000000000000000000000000005", "1000000000000000000000000000004", "1000000000000000000000000000002",
        "1000000000000000000000000000001", "999999999999999999999999999999", "999999999999999999999999999998",
        "999999999999999999999999999996"}},
      {"31 digits and 9 decimals",
       TPivotKind::DeMark,
       {"1000000000000000000000000000003", "1000000000000000000000000000000", "1000000000000000000000000000000",
        "1000000000000000000000000000000"},
       TDecimals{9},
       {"1000000000000000000000000000001.500000000", "1000000000000000000000000000000.750000000",
        "999999999999999999999999999998.500000000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PivotTexts(c.input, c.kind, c.precision), c.texts);
  }
}

// The prices are read in order (low, high, the range as a Price, close,
// open), and only then is the high compared with the low.
TEST(Pivots, FirstErrorInOrder) {
  const struct {
    const char* name;
    TPivotKind kind;
    TPivotInput input;
    const char* error;
  } cases[] = {
      {"the low before the high", TPivotKind::Classic, {"y", "x", "z"}, "'x' is not a valid floating point value"},
      {"the high before the close", TPivotKind::Classic, {"y", "1", "z"}, "'y' is not a valid floating point value"},
      {"the range before the close", TPivotKind::Classic, {"1.7E38", "-1.7E38", "z"}, "Floating point overflow"},
      {"the close before the high not above the low",
       TPivotKind::Classic,
       {"1", "2", "z"},
       "'z' is not a valid floating point value"},
      {"an open given is read by every kind",
       TPivotKind::Woodie,
       {"1", "2", "1", "w"},
       "'w' is not a valid floating point value"},
      {"a high not above the low",
       TPivotKind::DeMark,
       {"2", "2", "2", "2"},
       "The High Value must be greater than the Low Value."},
      {"a price beyond a Price", TPivotKind::Fibonacci, {"2E38", "1", "1"}, "Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      PivotTexts(c.input, c.kind, TDecimals{2});
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
  EXPECT_THROW(PivotTexts({"2", "1", "1"}, TPivotKind::DeMark, TDecimals{2}), std::invalid_argument);
}

// What a window lists and draws: the names from the top down, the formula
// with the separator in force (DeMark's with its X), and the value each text
// writes.
TEST(Pivots, LevelsForAWindow) {
  const std::vector<TPivotValue> levels =
      CalculatePivots({"1,0876", "1,0806", "1,0841"}, TPivotKind::Fibonacci, TDecimals{5}, ',');
  std::vector<std::string_view> names;
  for (const TPivotValue& level : levels) names.push_back(level.Name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"R3", "R2", "R1", "P", "S1", "S2", "S3"}));
  EXPECT_EQ(levels[1].Formula, "R2 = P + 0,618 × (H − L)");
  EXPECT_EQ(levels[1].Text, "1,08843");
  EXPECT_EQ(levels[1].Value, W("1.08843"));
  EXPECT_EQ(levels[6].Value, W("1.07710"));

  const std::vector<TPivotValue> deMark =
      CalculatePivots({"-1.0", "-3.0", "-2.1", "-2"}, TPivotKind::DeMark, TDecimals{2}, '.');
  EXPECT_EQ(deMark[0].Formula, "R1 = X / 2 − L, X = H + 2L + C (C < O)");
  EXPECT_EQ(deMark[1].Text, "-2.28");
  EXPECT_EQ(deMark[1].Value, W("-2.28"));
}

// The kinds by their names, and each kind's levels from the top down, as a
// table lists them and a CSV record's fields follow them.
TEST(Pivots, KindsAndTheirLevels) {
  const std::map<TPivotKind, std::vector<std::string_view>> levels{
      {TPivotKind::Classic, {"R3", "R2", "R1", "P", "S1", "S2", "S3"}},
      {TPivotKind::Woodie, {"R2", "R1", "P", "S1", "S2"}},
      {TPivotKind::Camarilla, {"R4", "R3", "R2", "R1", "P", "S1", "S2", "S3", "S4"}},
      {TPivotKind::Fibonacci, {"R3", "R2", "R1", "P", "S1", "S2", "S3"}},
      {TPivotKind::DeMark, {"R1", "P", "S1"}},
  };
  for (const TPivotKind kind : kPivotKinds) {
    SCOPED_TRACE(PivotKindName(kind));
    EXPECT_EQ(*ParsePivotKind(PivotKindName(kind)), kind);
    std::vector<std::string_view> names;
    for (const TPivotLevel& level : PivotLevels(kind)) {
      names.push_back(level.Name);
      EXPECT_TRUE(level.Formula.starts_with(std::string(level.Name) + " = ")) << level.Formula;
    }
    EXPECT_EQ(names, levels.at(kind));
  }
  EXPECT_EQ(PivotKindName(TPivotKind::DeMark), "demark");
  EXPECT_EQ(ParsePivotKind("Classic").Message("--pivots"),
            "--pivots must be classic, woodie, camarilla, fibonacci or demark, not 'Classic'");
}

}  // namespace
}  // namespace octaro
