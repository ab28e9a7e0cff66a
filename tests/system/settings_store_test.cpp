// Windows that share one settings file: each save merges its changes into
// what the file holds by then, a look at the file takes in the others', and
// nothing the file held is lost on the way.
#include "system/settings_store.h"

#include <gtest/gtest.h>

#include "tests/support/file_contents.h"

#include <fstream>
#include <random>
#include <sstream>

#include "calc/tick.h"
#include "tests/support/tick.h"

namespace octaro::system {
namespace {

namespace fs = std::filesystem;
using test::Tick;

using test::Contents;

std::vector<std::string> Names(const TSettings& settings) {
  std::vector<std::string> names;
  for (const TInstrument& instrument : settings.Instruments) names.push_back(instrument.Name);
  return names;
}

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("octaro-store-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
    file_ = folder_ / "octaro" / "octaro.ini";
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& text) {
    fs::create_directories(file_.parent_path());
    std::ofstream out(file_, std::ios::binary);
    out << text;
    ASSERT_TRUE(out);
  }
  TSettingsStore Open() const { return TSettingsStore(file_, ReadSettings(file_)); }

  fs::path folder_, file_;
};

// Window 1 adds FromWindow1, window 2 FromWindow2, a hand adds one more:
// every save keeps them all, and each window sees the others' when it looks.
TEST_F(SettingsStoreTest, TwoWindowsAndAHandLoseNothing) {
  Write("[instruments]\n1\\id=es\n1\\name=ES\n1\\tick=0.25\nsize=1\n");
  TSettingsStore one = Open(), two = Open();
  TSettings first = one.Read(), second = two.Read();

  first.Instruments.push_back({"FromWindow1", TDecimals{1}});
  TSettingsStore::TSync saved = one.Save(first);
  ASSERT_EQ(saved.Fault, "");
  first = saved.Settings;
  second.Instruments.push_back({"FromWindow2", TDecimals{2}});
  saved = two.Save(second);
  ASSERT_EQ(saved.Fault, "");
  EXPECT_EQ(Names(saved.Settings), (std::vector<std::string>{"Standard", "ES", "FromWindow1", "FromWindow2"}));
  second = saved.Settings;

  // By hand, while both run.
  std::string text = Contents(file_);
  text.insert(text.find("size="), "9\\name=ByHand\n9\\decimals=3\n");
  Write(text);

  const TSettingsStore::TSync looked = one.Refresh(first);
  EXPECT_EQ(looked.Fault, "");
  EXPECT_TRUE(looked.Collisions.empty());
  EXPECT_EQ(Names(looked.Settings),
            (std::vector<std::string>{"Standard", "ES", "FromWindow1", "FromWindow2", "ByHand"}));
  EXPECT_EQ(looked.Settings.Active, "Standard");

  // A pick in window 2, which has not looked: the hand's entry stays.
  second.Active = "FromWindow2";
  saved = two.Save(second);
  ASSERT_EQ(saved.Fault, "");
  const TSettings file = ReadSettings(file_);
  EXPECT_TRUE(file.ReadInFull());
  EXPECT_EQ(Names(file), (std::vector<std::string>{"Standard", "ES", "FromWindow1", "FromWindow2", "ByHand"}));
  EXPECT_EQ(file.Active, "FromWindow2");
  // Every entry has an id of its own now.
  for (std::size_t i = 1; i < file.Instruments.size(); ++i) EXPECT_TRUE(IsWrittenId(file.Instruments[i].Id));

  // Window 1 renames what window 2 picked: window 2's pick follows it.
  TSettings renamed = looked.Settings;
  renamed.Instruments[3].Name = "Second";
  ASSERT_EQ(one.Save(renamed).Fault, "");
  EXPECT_EQ(ReadSettings(file_).Active, "Second");
  EXPECT_FALSE(fs::exists(file_.string() + ".bak"));
}

// A file the save would not write back as it was is copied first, once;
// a file that cannot be read now is taken to hold what it held.
TEST_F(SettingsStoreTest, CopiesAFileOnceBeforeReplacingWhatItCannotKeep) {
  const std::string old = "; my notes\n[General]\nactive=ES\n[instruments]\n1\\name=ES\n1\\tick=0.25\nnot ini\n";
  Write(old);
  TSettingsStore store = Open();
  TSettings mine = store.Read();
  mine.Active = "Standard";
  ASSERT_EQ(store.Save(mine).Fault, "");
  EXPECT_EQ(Contents(file_.string() + ".bak"), old);
  mine.Active = "ES";
  ASSERT_EQ(store.Save(mine).Fault, "");
  EXPECT_EQ(Contents(file_.string() + ".bak"), old);

  // Replaced by hand with one that is not UTF-8: copied too, and this
  // window's settings written.
  const std::string latin1 = "[instruments]\n1\\name=Caf\xE9\n1\\decimals=2\n";
  Write(latin1);
  mine.Instruments.push_back({"Mine", TDecimals{4}});
  ASSERT_EQ(store.Save(mine).Fault, "");
  EXPECT_EQ(Contents(file_.string() + ".bak"), latin1);
  EXPECT_EQ(Names(ReadSettings(file_)), (std::vector<std::string>{"Standard", "ES", "Mine"}));

  // Removed by hand: made again, with this window's settings.
  fs::remove(file_);
  mine.Active = "Mine";
  ASSERT_EQ(store.Save(mine).Fault, "");
  EXPECT_EQ(Names(ReadSettings(file_)), (std::vector<std::string>{"Standard", "ES", "Mine"}));
}

// 92 sets of 64 ratios, each with a caption of 64 characters, each within
// the editor's limits: more than the file may hold. Refused before a save
// (an editor asks), and by the save itself, which leaves the file.
TEST_F(SettingsStoreTest, RefusesSettingsTheFileCouldNotHold) {
  Write("[instruments]\nsize=0\n");
  TSettingsStore store = Open();
  TSettings mine = store.Read();
  std::string caption;
  for (int i = 0; i < 64; ++i) caption += "\u20AC";  // three bytes each
  for (int set = 0; set < 92; ++set) {
    TOwnSet own{{"Set " + std::to_string(set), {}}, NewEntryId()};
    for (int ratio = 0; ratio < 64; ++ratio) own.Set.Ratios.push_back({"0.123456789012345678", caption});
    mine.LevelSets.push_back(std::move(own));
  }
  ASSERT_EQ(LevelSetFault(mine.LevelSets[0].Set, {}), "");
  const std::string fault = store.SizeFault(mine);
  EXPECT_EQ(fault.substr(0, 24), "the settings would take ");
  EXPECT_NE(fault.find(" bytes, more than the 1 MiB the settings file may hold"), std::string::npos) << fault;
  EXPECT_EQ(store.Save(mine).Fault, fault);
  EXPECT_EQ(Contents(file_), "[instruments]\nsize=0\n");

  // As many as fit: saved, and read back whole.
  while (!store.SizeFault(mine).empty()) mine.LevelSets.pop_back();
  EXPECT_GT(mine.LevelSets.size(), 40u);
  ASSERT_EQ(store.Save(mine).Fault, "");
  EXPECT_LE(fs::file_size(file_), kMaxSettingsFileBytes);
  const TSettings read = ReadSettings(file_);
  EXPECT_TRUE(read.ReadInFull()) << SettingsReport(file_, read);
  EXPECT_EQ(read.LevelSets, mine.LevelSets);
}

TEST(CollisionReport, NamesTheFileAndEachPlace) {
  EXPECT_EQ(CollisionReport("octaro.ini", {}), "");
  EXPECT_EQ(CollisionReport("octaro.ini", {"the instrument 'ES': its precision was changed here and elsewhere; the "
                                           "change made here is kept"}),
            "The settings file octaro.ini was also changed elsewhere (by another Octaro or by hand). Everything of "
            "both is kept, but:\n- the instrument 'ES': its precision was changed here and elsewhere; the change made "
            "here is kept");
  const std::vector<std::string> many(12, "x");
  EXPECT_TRUE(CollisionReport("octaro.ini", many).ends_with("- x\n- and 2 more"));
}

}  // namespace
}  // namespace octaro::system
