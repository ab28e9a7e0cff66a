// The desk keeps what the trader chose through edits and other windows'
// saves: an instrument or a set is followed by its identity, not its name.
#include "system/desk.h"

#include <gtest/gtest.h>

#include <random>

#include "calc/errors.h"
#include "tests/support/tick.h"

namespace octaro::system {
namespace {

namespace fs = std::filesystem;

TDesk WithInstruments(std::vector<TInstrument> instruments, std::size_t active) {
  TDesk desk;
  desk.SetInstruments(std::move(instruments));
  desk.Pick(active);
  return desk;
}

TEST(Desk, TheActiveInstrumentIsFollowedThroughAnEdit) {
  const std::vector<TInstrument> before{{"Standard", TDecimals{0}}, {"ES", test::Tick("0.25")}, {"NQ", TDecimals{2}}};
  TDesk desk = WithInstruments(before, 2);
  const std::string id = desk.Active().Id;
  ASSERT_FALSE(id.empty());
  ASSERT_NE(desk.Instruments()[1].Id, id);

  // Renamed and moved up: still the active one.
  std::vector<TInstrument> edited = desk.Instruments();
  edited[2].Name = "NQ Dec";
  std::swap(edited[1], edited[2]);
  desk.SetInstruments(edited);
  EXPECT_EQ(desk.ActiveIndex(), 1u);
  EXPECT_EQ(desk.Active().Name, "NQ Dec");
  EXPECT_EQ(desk.Active().Id, id);

  // Removed: Standard, whatever took its place.
  edited = desk.Instruments();
  edited[1] = {"NQ", TDecimals{2}};
  desk.SetInstruments(edited);
  EXPECT_TRUE(desk.StandardActive());
  EXPECT_FALSE(desk.Instruments()[1].Id.empty());
  EXPECT_NE(desk.Instruments()[1].Id, id);
}

TEST(Desk, TheShownSetIsFollowedThroughAnEdit) {
  TDesk desk;
  desk.SetOwnSets({{{"Mine", {{"0.5", "half"}}}}, {{"Other", {{"0.25", "quarter"}}}}});
  desk.ShowSet("Mine");
  ASSERT_EQ(desk.ShownSet().Name, "Mine");

  std::vector<TOwnSet> edited = desk.OwnSets();
  edited[0].Set.Name = "Mine renamed";
  std::swap(edited[0], edited[1]);
  desk.SetOwnSets(edited);
  EXPECT_EQ(desk.ShownSet().Name, "Mine renamed");

  edited = desk.OwnSets();
  edited.erase(edited.begin() + 1);
  desk.SetOwnSets(edited);
  EXPECT_EQ(desk.ShownSet().Name, StandardLevelSet().Name);

  // A built-in set is kept by its name, which no edit changes.
  const std::string builtIn = BuiltInLevelSets().back().Name;
  desk.ShowSet(builtIn);
  desk.SetOwnSets({});
  EXPECT_EQ(desk.ShownSet().Name, builtIn);
  desk.ShowSet("No such set");
  EXPECT_EQ(desk.ShownSet().Name, StandardLevelSet().Name);
}

TEST(Desk, ACalculationKeepsWhatItWasMadeFrom) {
  TDesk desk = WithInstruments({{"Standard", TDecimals{0}}, {"ES", test::Tick("0.25")}}, 1);
  const TRangeInput input{"5123.75", "5087.25", "5087.25", TDirection::Bull};
  const TCalculation& made = desk.Calculate(input, false, '.');
  EXPECT_EQ(made.Instrument.Name, "ES");
  EXPECT_EQ(made.Arithmetic, TArithmetic::Decimal);
  EXPECT_EQ(made.Results[0], "36.50");
  EXPECT_EQ(made.Results[kLevelCount], "5160.25");

  // Round Prices: whole numbers, the classic arithmetic for Standard alone.
  EXPECT_EQ(desk.Calculate(input, true, '.').Results[kLevelCount], "5160");
  EXPECT_EQ(desk.Last()->Arithmetic, TArithmetic::Decimal);
  desk.Pick(0);
  desk.Calculate(input, true, '.');
  EXPECT_EQ(desk.Last()->Instrument.Name, "Standard");
  EXPECT_EQ(desk.Last()->Arithmetic, TArithmetic::Classic);

  // A refused range leaves the last calculation as it was.
  EXPECT_THROW(desk.Calculate({"1", "2", "", TDirection::Bull}, false, '.'), EHighNotAboveLow);
  ASSERT_TRUE(desk.Last());
  EXPECT_EQ(desk.Last()->Input.HighText, "5123.75");
  EXPECT_TRUE(desk.Last()->RoundPrices);
}

// Each instrument keeps its own session for pivot points and the pivot
// kind shown with it; a text the settings would not keep is not kept, and
// said.
TEST(Desk, EachInstrumentKeepsItsSessionAndItsPivotPoints) {
  TDesk desk = WithInstruments({{"Standard", TDecimals{0}}, {"ES", test::Tick("0.25")}, {"CL", TDecimals{2}}}, 1);
  desk.ShowSet("Pivot points: DeMark");
  EXPECT_EQ(desk.KeepSession("5310.50", "5300").Changed, true);
  EXPECT_EQ(desk.KeepSession("5310.50", "5300").Changed, false);
  desk.Pick(2);
  desk.ShowSet(BuiltInLevelSets()[1].Name);
  EXPECT_EQ(desk.KeepSession("80.93", "").Fault, "");
  EXPECT_EQ(desk.ShownPivots(), std::nullopt);

  desk.Pick(1);
  EXPECT_EQ(desk.ShownPivots(), TPivotKind::DeMark);
  EXPECT_EQ(desk.ShownSet().Name, StandardLevelSet().Name);
  EXPECT_EQ(desk.Active().Desk.CloseText, "5310.50");
  EXPECT_EQ(desk.Active().Desk.OpenText, "5300");
  EXPECT_EQ(desk.Settings().ActiveLevelSet, "Pivot points: DeMark");
  desk.Pick(2);
  EXPECT_EQ(desk.ShownSet().Name, BuiltInLevelSets()[1].Name);
  EXPECT_EQ(desk.Active().Desk.CloseText, "80.93");

  const TDesk::TKept tooLong = desk.KeepSession(std::string(257, '8'), "81");
  EXPECT_EQ(tooLong.Fault, "the price is longer than 256 characters");
  EXPECT_EQ(desk.Active().Desk.CloseText, "");
  EXPECT_EQ(desk.Active().Desk.OpenText, "81");
}

class DeskFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("octaro-desk-" + std::to_string(std::random_device()()));
    file_ = folder_ / "octaro.ini";
  }
  void TearDown() override { fs::remove_all(folder_); }
  TDesk Open() const { return TDesk(file_, ReadSettings(file_)); }

  fs::path folder_, file_;
};

// Another window renames the instrument this one has active: the next look
// at the file keeps it active under its new name.
TEST_F(DeskFileTest, AnotherWindowsRenameKeepsTheActiveInstrument) {
  TDesk one = Open();
  one.SetInstruments({{"Standard", TDecimals{0}}, {"ES", test::Tick("0.25")}, {"NQ", TDecimals{2}}});
  one.Pick(2);
  ASSERT_EQ(one.Save().File.Fault, "");

  TDesk two = Open();
  ASSERT_EQ(two.Active().Name, "NQ");
  std::vector<TInstrument> renamed = two.Instruments();
  renamed[2].Name = "NQ Dec";
  two.SetInstruments(renamed);
  ASSERT_EQ(two.Save().File.Fault, "");

  const TDesk::TSync sync = one.Refresh();
  EXPECT_TRUE(sync.Changed);
  EXPECT_EQ(one.Active().Name, "NQ Dec");
  EXPECT_FALSE(one.Refresh().Changed);
}

// The session and the pivot kind shown come back at the next start, for
// Standard (kept in [standard]) and for another instrument.
TEST_F(DeskFileTest, TheSessionAndThePivotPointsComeBackAtTheNextStart) {
  TDesk one = Open();
  one.KeepSession("118", "");
  one.Pick(1);
  one.ShowSet("Pivot points: Woodie");
  one.KeepSession("1.0815", "1.0790");
  ASSERT_EQ(one.Save().File.Fault, "");

  TDesk two = Open();
  EXPECT_EQ(two.ShownPivots(), TPivotKind::Woodie);
  EXPECT_EQ(two.Active().Desk.CloseText, "1.0815");
  EXPECT_EQ(two.Active().Desk.OpenText, "1.0790");
  EXPECT_EQ(two.Instruments().front().Desk.CloseText, "118");
}

}  // namespace
}  // namespace octaro::system
