// The long table of levels: its columns, the same on every row, what the
// trader typed saved as text, a set beside the fourteen levels, and the time
// and the file's name it is written with.
#include "system/levels_table.h"

#include <gtest/gtest.h>

#include <time.h>
#include <cstdlib>
#include <sstream>

#include "calc/errors.h"
#include "system/desk.h"
#include "tests/support/tick.h"

namespace octaro::system {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// 2026-12-18, 09:30:05 in a zone an hour ahead of UTC.
const TLocalTime kMorning{sys_days(2026y / 12 / 18) + 8h + 30min + 5s, 60min};
constexpr std::string_view kMorningText = "2026-12-18T09:30:05+01:00";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A desk whose active instrument is `instrument`, after one calculation.
struct TCalculated {
  TCalculated(const TInstrument& instrument, const TRangeInput& input, bool roundPrices, char separator) {
    std::vector<TInstrument> instruments{StandardInstrument()};
    if (instrument.Name != kStandardName) instruments.push_back(instrument);
    desk.SetInstruments(instruments);
    desk.Pick(instruments.size() - 1);
    desk.Calculate(input, roundPrices, separator);
  }
  const TCalculation& Last() const { return *desk.Last(); }
  TDesk desk;
};

TEST(LevelsTable, TheFourteenLevelsARowEachWithWhatTheyWereCalculatedFrom) {
  const TCalculated standard(StandardInstrument(), {"120", "100", "100", TDirection::Bull}, true, '.');
  const std::string tail = ",Standard,0 decimals,classic,120,100,100,bull," + std::string(kMorningText) + ",,";
  const std::pair<std::string_view, std::string_view> ladder[] = {
      {"1/8 (12.5%),0.125", "103"},   {"1/4 (25%),0.25", "105"}, {"1/3 (33.3%),0.33333", "107"},
      {"3/8 (37.5%),0.375", "108"},   {"1/2 (50%),0.5", "110"},  {"5/8 (62.5%),0.625", "113"},
      {"2/3 (66.6%),0.66667", "113"}, {"3/4 (75%),0.75", "115"}, {"7/8 (87.5%),0.875", "118"},
      {"1/1 (100%),1", "120"},        {"125%,1.25", "125"},      {"150%,1.5", "130"},
      {"175%,1.75", "135"},           {"200%,2", "140"}};
  std::string expected =
      "set,caption,ratio,level,instrument,precision,arithmetic,high,low,start,direction,time,close,open\n";
  for (const auto& [caption, level] : ladder)
    expected += "Standard," + std::string(caption) + "," + std::string(level) + tail + "\n";
  EXPECT_EQ(CalculationTable(standard.Last(), nullptr, kMorning), expected);
  // The Standard set shown beside them is the same fourteen: written once.
  EXPECT_EQ(CalculationTable(standard.Last(), &StandardLevelSet(), kMorning),
            CalculationTable(standard.Last(), nullptr, kMorning));
}

// Where the separator is a comma, every field that holds one is quoted; the
// decimal arithmetic's thirds are exact.
TEST(LevelsTable, ACommaForTheSeparatorIsQuoted) {
  const TCalculated es({"ES", test::Tick("0.25")}, {"5321,75", "5288,25", "5321,75", TDirection::Bear}, false, ',');
  const std::vector<std::string> lines = Lines(CalculationTable(es.Last(), nullptr, kMorning));
  ASSERT_EQ(lines.size(), 1 + kLevelCount);
  const std::string tail =
      R"(,ES,"tick 0,25",decimal,"5321,75","5288,25","5321,75",bear,)" + std::string(kMorningText) + ",,";
  EXPECT_EQ(lines[1], R"(Standard,1/8 (12.5%),"0,125","5317,50")" + tail);
  EXPECT_EQ(lines[3], R"(Standard,1/3 (33.3%),1/3,"5310,50")" + tail);
  EXPECT_EQ(lines[10], R"(Standard,1/1 (100%),1,"5288,25")" + tail);
  EXPECT_EQ(lines[14], R"(Standard,200%,2,"5254,75")" + tail);
}

// The set the level set window shows follows the fourteen levels, with the
// calculation's instrument; a name or a caption the trader typed that a
// spreadsheet would run is saved as text, the captions the program makes and
// the prices, signs and all, as they are.
TEST(LevelsTable, TheShownSetFollowsWithTypedNamesAsText) {
  const TCalculated euro({"=HYPERLINK(\"x\")", TDecimals{5}}, {"1.1", "1.0", "1.0", TDirection::Bull}, false, '.');
  const TLevelSet own{"+Mine", {{"0.5", "=SUM(A1)"}, {"0.618", "Golden, pocket"}, {"-0.272", ""}}, TMeasuredFrom::End};
  const std::vector<std::string> lines = Lines(CalculationTable(euro.Last(), &own, kMorning));
  ASSERT_EQ(lines.size(), 1 + kLevelCount + own.Ratios.size());
  const std::string tail =
      R"row(,"'=HYPERLINK(""x"")",5 decimals,decimal,1.1,1.0,1.0,bull,)row" + std::string(kMorningText) + ",,";
  EXPECT_EQ(lines[1], "Standard,1/8 (12.5%),0.125,1.01250" + tail);
  // Back from the end of the move: down from the high.
  EXPECT_EQ(lines[15], "'+Mine,'=SUM(A1),0.5,1.05000" + tail);
  EXPECT_EQ(lines[16], R"('+Mine,"Golden, pocket",0.618,1.03820)" + tail);
  EXPECT_EQ(lines[17], "'+Mine,-27.2%,-0.272,1.12720" + tail);

  const TCalculated negative(StandardInstrument(), {"-1", "-3", "-3", TDirection::Bull}, true, '.');
  EXPECT_EQ(Lines(CalculationTable(negative.Last(), nullptr, kMorning))[5],
            "Standard,1/2 (50%),0.5,-2,Standard,0 decimals,classic,-1,-3,-3,bull," + std::string(kMorningText) + ",,");
}

// Every row has every column: an empty start is no start price (the levels
// are fractions of the range), never a column left out.
TEST(LevelsTable, EveryRowHasEveryColumn) {
  const TCalculated bare({"EUR/USD", TDecimals{5}}, {"1.1", "1.0", "", TDirection::Bull}, false, '.');
  const std::vector<std::string> lines =
      Lines(CalculationTable(bare.Last(), &BuiltInLevelSets()[2], kMorning));  // the extensions
  ASSERT_EQ(lines.size(), 1 + kLevelCount + 7);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 13);
  }
  EXPECT_EQ(lines[1], "Standard,1/8 (12.5%),0.125,0.01250,EUR/USD,5 decimals,decimal,1.1,1.0,,bull," +
                          std::string(kMorningText) + ",,");
  EXPECT_EQ(lines[15], "Fibonacci extensions,127.2%,1.272,0.12720,EUR/USD,5 decimals,decimal,1.1,1.0,,bull," +
                           std::string(kMorningText) + ",,");
}

// The pivot points shown follow the fourteen levels: the kind's name for
// the set, each level's name and formula, exact from the calculation's high
// and low and the session typed, with no start or direction, the close and
// the open (DeMark's alone) in the last two columns.
TEST(LevelsTable, ThePivotPointsShownFollowWithTheirFormulasAndSession) {
  const TCalculated es({"ES", test::Tick("0.25")}, {"5321.75", "5288.25", "5288.25", TDirection::Bull}, false, '.');
  const std::string tail = ",ES,tick 0.25,decimal,5321.75,5288.25,,," + std::string(kMorningText) + ",5310.50,";
  const std::vector<std::string> classic =
      Lines(CalculationTable(es.Last(), TShownPivots{TPivotKind::Classic, "5310.50"}, kMorning));
  ASSERT_EQ(classic.size(), 1 + kLevelCount + 7);
  // The README's worked example: R1 from the exact P, not from P rounded.
  const std::string rows[] = {"R3,R3 = H + 2(P − L),5359.00", "R2,R2 = P + (H − L),5340.25",
                              "R1,R1 = 2P − L,5325.50",       "P,P = (H + L + C) / 3,5306.75",
                              "S1,S1 = 2P − H,5292.00",       "S2,S2 = P − (H − L),5273.25",
                              "S3,S3 = L − 2(H − P),5258.50"};
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(classic[1 + kLevelCount + i], "Pivot points: Classic," + rows[i] + tail);

  const std::vector<std::string> demark =
      Lines(CalculationTable(es.Last(), TShownPivots{TPivotKind::DeMark, "5310.50", "5300"}, kMorning));
  ASSERT_EQ(demark.size(), 1 + kLevelCount + 3);
  EXPECT_EQ(demark[1 + kLevelCount],
            "Pivot points: DeMark,R1,\"R1 = X / 2 − L, X = 2H + L + C (C > O)\",5333.00" + tail + "5300");
  EXPECT_THROW(CalculationTable(es.Last(), TShownPivots{TPivotKind::DeMark, "5310.50"}, kMorning),
               std::invalid_argument);
  EXPECT_THROW(CalculationTable(es.Last(), TShownPivots{TPivotKind::Woodie, "x"}, kMorning), EInvalidPriceText);
}

TEST(LevelsTable, TheTimeIsIsoWithTheZonesOffset) {
  const std::pair<TLocalTime, std::string> cases[] = {
      {kMorning, std::string(kMorningText)},
      {{sys_days(2026y / 12 / 18) + 9h + 30min, 0min}, "2026-12-18T09:30:00+00:00"},
      // Behind UTC, on the day before.
      {{sys_days(2026y / 12 / 18) + 2h, -300min}, "2026-12-17T21:00:00-05:00"},
      {{sys_days(2027y / 1 / 1) + 3h + 15min, -570min}, "2026-12-31T17:45:00-09:30"},
      {{sys_days(2026y / 12 / 31) + 23h + 59min + 59s, 345min}, "2027-01-01T05:44:59+05:45"},
      {{sys_days(2028y / 2 / 28) + 23h, 60min}, "2028-02-29T00:00:00+01:00"},
  };
  for (const auto& [time, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IsoDateTime(time), text);
    EXPECT_EQ(IsoDate(time), text.substr(0, 10));
  }
}

#ifndef _WIN32
// The offset is the zone's, as the system's own rules give it.
TEST(LevelsTable, NowIsInTheMachinesZone) {
  const char* const before = std::getenv("TZ");
  const std::string kept = before != nullptr ? before : "";
  const std::pair<const char*, minutes> zones[] = {{"UTC0", 0min}, {"<+0545>-5:45", 345min}, {"<-0330>3:30", -210min}};
  for (const auto& [zone, offset] : zones) {
    SCOPED_TRACE(zone);
    ::setenv("TZ", zone, 1);
    ::tzset();
    const sys_seconds earliest = floor<seconds>(system_clock::now());
    const TLocalTime now = LocalTimeNow();
    EXPECT_EQ(now.Offset, offset);
    EXPECT_GE(now.Utc, earliest);
    EXPECT_LE(now.Utc, floor<seconds>(system_clock::now()));
  }
  if (before != nullptr) ::setenv("TZ", kept.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}
#endif

TEST(LevelsTable, TheFileIsNamedForTheInstrumentAndTheDay) {
  const std::pair<std::string, std::string> cases[] = {
      {"EUR/USD", "EUR-USD 2026-12-18.csv"},
      {"ES", "ES 2026-12-18.csv"},
      // What Windows refuses in a name, each a "-".
      {"a<b>c:d\"e|f?g*h\\i/j", "a-b-c-d-e-f-g-h-i-j 2026-12-18.csv"},
      {"\u00C9t\u00E9 \u00B7 1", "\u00C9t\u00E9 \u00B7 1 2026-12-18.csv"},
      // A reserved device name is no longer one with the date after it.
      {"CON", "CON 2026-12-18.csv"},
      // Nothing a file name can hold.
      {"/", "levels 2026-12-18.csv"},
      {"<?>", "levels 2026-12-18.csv"},
  };
  for (const auto& [instrument, name] : cases) {
    SCOPED_TRACE(instrument);
    EXPECT_EQ(LevelsFileName(instrument, kMorning), name);
  }
}

}  // namespace
}  // namespace octaro::system
