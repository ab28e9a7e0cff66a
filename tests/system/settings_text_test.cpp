// The reader and the writer together, by the one table of keys: every key
// written as the table says and read back as written, byte for byte; what
// this version does not know kept and written back as it was; each entry
// refused whole, named once, and written back.
#include <gtest/gtest.h>

#include "calc/tick.h"
#include "system/own_sets.h"
#include "system/settings_file.h"
#include "system/settings_keys.h"
#include "tests/support/tick.h"

namespace octaro::system {
namespace {

using test::Tick;

// A setting with every key away from its default: names that the format
// must quote or escape, each precision's form, a set from each end with
// and without captions.
TSettings EveryKey() {
  TSettings settings = DefaultSettings();
  settings.Instruments = {StandardInstrument(),
                          {"EUR/USD", TDecimals{5}, "a1"},
                          {"Bund, 10y; \"front\" = 1", Tick("0.01"), "b2"},
                          {"@home \\ caf\u00E9 #1", TDecimals{0}, "C-3_z"},
                          {"ZN", Tick("0.015625"), "0123456789abcdef0123456789ABCDEF"}};
  settings.Instruments[0].Desk = {{"120", "100", "100", TDirection::Bull}, "", "118"};
  settings.Instruments[1].Desk = {{"1.08512", "1.07198", "1,08", TDirection::Bear}, "Back", "1.08", "1,07"};
  settings.Instruments[3].Desk.LevelSet = "Pivot points: DeMark";
  settings.Instruments[4].Desk.Range.HighText = "110'16";  // typed, whatever it means
  settings.Active = "Bund, 10y; \"front\" = 1";
  settings.LevelSets = {{{"Mine", {{"0.618", "Golden pocket"}, {"-0.5", ""}}}, "s1"},
                        {{"Back", {{"0.382", "38%"}, {"1E-3", "@x"}}, TMeasuredFrom::End}, "s2"}};
  settings.ActiveLevelSet = "Back";
  settings.LevelSetShown = true;
  settings.LevelSetPlace = TWindowPlace{-1280, 40, 420, 380, "HDMI-1"};
  return settings;
}

const std::string kEveryKey =
    "[General]\n"
    "active=\"Bund, 10y; \\\"front\\\" = 1\"\n"
    "levelset=Back\n"
    "levelsetshown=true\n"
    "\n"
    "[standard]\n"
    "high=120\n"
    "low=100\n"
    "start=100\n"
    "close=118\n"
    "\n"
    "[levelsetwindow]\n"
    "x=-1280\n"
    "y=40\n"
    "width=420\n"
    "height=380\n"
    "screen=HDMI-1\n"
    "\n"
    "[instruments]\n"
    "1\\id=a1\n"
    "1\\name=EUR/USD\n"
    "1\\decimals=5\n"
    "1\\high=1.08512\n"
    "1\\low=1.07198\n"
    "1\\start=\"1,08\"\n"
    "1\\direction=bear\n"
    "1\\close=1.08\n"
    "1\\open=\"1,07\"\n"
    "1\\levelset=Back\n"
    "2\\id=b2\n"
    "2\\name=\"Bund, 10y; \\\"front\\\" = 1\"\n"
    "2\\tick=0.01\n"
    "3\\id=C-3_z\n"
    "3\\name=@@home \\\\ caf\u00E9 #1\n"
    "3\\decimals=0\n"
    "3\\levelset=Pivot points: DeMark\n"
    "4\\id=0123456789abcdef0123456789ABCDEF\n"
    "4\\name=ZN\n"
    "4\\tick=0.015625\n"
    "4\\high=110'16\n"
    "size=4\n"
    "\n"
    "[levelsets]\n"
    "1\\id=s1\n"
    "1\\name=Mine\n"
    "1\\ratios\\1\\ratio=0.618\n"
    "1\\ratios\\1\\caption=Golden pocket\n"
    "1\\ratios\\2\\ratio=-0.5\n"
    "1\\ratios\\size=2\n"
    "2\\id=s2\n"
    "2\\name=Back\n"
    "2\\from=end\n"
    "2\\ratios\\1\\ratio=0.382\n"
    "2\\ratios\\1\\caption=38%\n"
    "2\\ratios\\2\\ratio=1E-3\n"
    "2\\ratios\\2\\caption=@@x\n"
    "2\\ratios\\size=2\n"
    "size=2\n";

TEST(SettingsText, WritesEveryKeyAndReadsItBack) {
  const TSettings settings = EveryKey();
  EXPECT_EQ(SettingsText(settings), kEveryKey);
  const TSettings read = SettingsFromText(kEveryKey);
  EXPECT_TRUE(read.ReadInFull()) << SettingsReport("octaro.ini", read);
  EXPECT_FALSE(read.CopyFirst);
  EXPECT_EQ(read.Instruments, settings.Instruments);
  EXPECT_EQ(read.Active, settings.Active);
  EXPECT_EQ(read.LevelSets, settings.LevelSets);
  EXPECT_EQ(read.ActiveLevelSet, settings.ActiveLevelSet);
  EXPECT_EQ(read.LevelSetShown, settings.LevelSetShown);
  EXPECT_EQ(read.LevelSetPlace, settings.LevelSetPlace);
  EXPECT_EQ(read.Kept, TKept{});
}

// A text as the writer writes it is read and written again byte for byte;
// a default is never written, and what is kept stays where it was.
TEST(SettingsText, WhatTheWriterWritesRoundTripsByteForByte) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"every key", kEveryKey},
      {"Standard alone, every default", "[instruments]\nsize=0\n"},
      {"a pick, and an instrument the file gives no id",
       "[General]\nactive=ES\n\n[instruments]\n1\\name=ES\n1\\tick=0.25\nsize=1\n"},
      {"a set measured from the start, with no caption",
       "[instruments]\nsize=0\n\n[levelsets]\n1\\id=s\n1\\name=Half\n1\\ratios\\1\\ratio=0.5\n1\\ratios\\size=1\n"
       "size=1\n"},
      // Kept keys are written in the order of their names.
      {"keys of a newer version, everywhere",
       "[General]\nfuturekey=\nlayout=\"a, b\"\n\n"
       "[instruments]\n1\\name=Gold\n1\\decimals=2\n1\\color=blue\n1\\notes\\text=@Variant(\\0\\0\\0\\x7f)\ncolumns=3\n"
       "size=1\n\n"
       "[levelsets]\n1\\name=Mine\n1\\ratios\\1\\ratio=0.5\n1\\ratios\\size=1\n1\\ratios\\1\\weight=2\n"
       "1\\shade=grey\n1\\ratios\\style=dots\nsize=1\n\n"
       "[window]\nmaximised=true\nsize\\h=300\nsize\\w=400\n"},
      {"entries refused whole, after the valid ones",
       "[instruments]\n1\\name=Gold\n1\\decimals=2\n2\\decimals=99\n2\\name=Oil\n01\\decimals=1\n"
       "01\\name=Leading zero\n1234567890\\decimals=1\n1234567890\\name=Ten digits\nx\\name=Lettered\nx\\tick=0.5\n"
       "size=2\n\n"
       "[levelsets]\n1\\name=Mine\n1\\ratios\\02\\ratio=0.5\n1\\ratios\\1\\ratio=1\n1\\ratios\\3\\ratio=3\nsize=1\n"},
      {"a key and a section that need escapes",
       "[General]\ncaf%E9=1\nemoji%UD83D%UDCC8=up\n\n[instruments]\nsize=0\n\n[general%20x]\na%20b=c\n"},
      {"a group named General, as QSettings writes it", "[instruments]\nsize=0\n\n[%General]\nx=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingsText(SettingsFromText(c.text)), c.text);
  }
}

// Whatever form a file has, one writing gives the writer's form, and the
// settings it held.
TEST(SettingsText, AnyFileIsWrittenInTheWritersFormAtOnce) {
  const std::string forms[] = {
      "",
      "\xEF\xBB\xBF; by hand\r\n[general]\r\n  active = Gold  ; the one in use\r\n[instruments]\r\n"
      "3\\name = \"Gold\"\r\n3\\decimals=3\r\n1\\name=Silver\r\n1\\tick=0.05\r\n",
      "[instruments]\n1\\name=A\n1\\decimals=1\n1\\name=B\n",
      "levelset=Gone\nlevelsetshown=maybe\n[levelsets]\n5\\name=S\n5\\ratios\\9\\ratio=2\n",
      "not INI\n[instruments]\n1\\name=A\n1\\decimals=1\n[open\n2\\name=B\n",
      // A value kept that would take in the lines written after it.
      "[General]\nnote=\"a quote never closed\n[instruments]\nsize=0\n",
      "[General]\nnote=a line continued\\",
      "[instruments]\n1\\name=A\n1\\decimals=1\n1\\note=\"open\n",
      kEveryKey,
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    const TSettings read = SettingsFromText(form);
    const std::string written = SettingsText(read);
    const TSettings again = SettingsFromText(written);
    EXPECT_EQ(SettingsText(again), written);
    EXPECT_EQ(again.Instruments, read.Instruments);
    EXPECT_EQ(again.LevelSets, read.LevelSets);
    EXPECT_EQ(again.Active, read.Active);
    EXPECT_EQ(again.Kept, read.Kept);
  }
}

// What a save would not write back as it was marks the file for a copy
// first; what it writes back does not.
TEST(SettingsText, AFileThatALaterWriteWouldChangeIsCopiedFirst) {
  const struct {
    const char* what;
    std::string text;
    bool copy;
  } cases[] = {
      {"as the writer writes it", kEveryKey, false},
      {"unknown keys and refused entries, which are written back",
       "[instruments]\n1\\name=A\n1\\colour=red\n01\\name=B\n2\\name=C\n2\\decimals=99\n", false},
      {"a comment", "; mine\n[instruments]\nsize=0\n", true},
      {"a comment after a value", "[General]\nactive=ES ; the future\n", true},
      {"a key given twice", "[General]\nx=1\nx=2\n", true},
      {"a line that is not INI", "[General]\nwhat is this\nactive=ES\n", true},
      {"an active instrument that is not there", "[General]\nactive=Gold\n", true},
      {"a window state that is neither", "[General]\nlevelsetshown=2\n", true},
      {"not UTF-8", "[General]\nactive=\xE9\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SettingsFromText(c.text).CopyFirst, c.copy);
  }
}

// An entry this version cannot take is left out whole, named once, and
// written back; its number, where it has one, follows the valid entries'.
TEST(SettingsText, ARefusedEntryIsNamedOnceAndWrittenBack) {
  const std::string text =
      "[General]\nlevelset=Mine\n\n"
      "[instruments]\n01\\name=Leading zero\n01\\decimals=1\n1\\id=i1\n1\\name=Gold\n1\\decimals=3\n"
      "2\\id=i1\n2\\name=Twin\n2\\decimals=3\n3\\id=not one\n3\\name=Spaced\n3\\decimals=3\n"
      "x\\name=Lettered\nx\\decimals=2\nsize=3\n\n"
      "[levelsets]\n1\\name=Mine\n1\\ratios\\1\\ratio=0.5\n1\\ratios\\02\\ratio=0.618\n1\\ratios\\3\\ratio=0.786\n"
      "size=1\n";
  const TSettings read = SettingsFromText(text);
  EXPECT_EQ(read.Skipped,
            (std::vector<std::string>{
                "instrument 2 ('Twin'): there is already an instrument with the id 'i1'",
                "instrument 3: the id 'not one' is not 1 to 32 letters, digits, - or _",
                "instrument '01': the number '01' is not a whole number from 1 to 999999999 without a leading zero",
                "instrument 'x': the number 'x' is not a whole number from 1 to 999999999 without a leading zero",
                "level set 1 ('Mine'): level '02': the number '02' is not a whole number from 1 to 999999999 without a "
                "leading zero",
                "the active level set 'Mine' is not among the level sets"}));
  // Never a set with a level missing.
  EXPECT_TRUE(read.LevelSets.empty());
  ASSERT_EQ(read.Instruments.size(), 2u);
  EXPECT_EQ(read.Instruments[1].Name, "Gold");
  EXPECT_EQ(
      SettingsText(read),
      "[instruments]\n1\\id=i1\n1\\name=Gold\n1\\decimals=3\n"
      "2\\decimals=3\n2\\id=i1\n2\\name=Twin\n3\\decimals=3\n3\\id=not one\n3\\name=Spaced\n"
      "01\\decimals=1\n01\\name=Leading zero\nx\\decimals=2\nx\\name=Lettered\nsize=3\n\n"
      "[levelsets]\n1\\name=Mine\n1\\ratios\\02\\ratio=0.618\n1\\ratios\\1\\ratio=0.5\n1\\ratios\\3\\ratio=0.786\n"
      "size=1\n");
}

// A desk is the window's state, not a setting: a bad key of it is named,
// the entry used without it, and the file copied before a save replaces it
// by what the desk holds then.
TEST(SettingsText, ABadDeskKeyIsNamedAndTheEntryKept) {
  const std::string text =
      "[standard]\ndirection=up\nhigh=120\n\n[levelsetwindow]\nx=-0\ny=5\nwidth=300\nheight=200\n\n"
      "[instruments]\n1\\id=i1\n1\\name=Gold\n1\\decimals=3\n1\\high=" +
      std::string(257, '1') + "\n1\\low=2\n1\\levelset=\x01\nsize=1\n";
  const TSettings read = SettingsFromText(text);
  EXPECT_EQ(read.Skipped,
            (std::vector<std::string>{"instrument 1 ('Gold'): the price is longer than 256 characters",
                                      "instrument 1 ('Gold'): the name '\\x01' holds a character that cannot be seen",
                                      "Standard: the direction must be bull or bear, not 'up'",
                                      "the level set window's place: the left edge must be a number from -1000000 to "
                                      "1000000, not '-0'",
                                      "the level set window's place: it takes x, y, width and height"}));
  EXPECT_TRUE(read.CopyFirst);
  EXPECT_FALSE(read.LevelSetPlace);
  ASSERT_EQ(read.Instruments.size(), 2u);
  EXPECT_EQ(read.Instruments[0].Desk.Range, (TRangeInput{"120", "", "", TDirection::Bull}));
  EXPECT_EQ(read.Instruments[1].Desk.Range, (TRangeInput{"", "2", "", TDirection::Bull}));
  EXPECT_EQ(SettingsText(read),
            "[standard]\nhigh=120\n\n[instruments]\n1\\id=i1\n1\\name=Gold\n1\\decimals=3\n1\\low=2\nsize=1\n");
}

// Pivot points are shown by names that no set of the trader's can have: a
// set so named is refused whole, however its name is composed, and the
// name shown is taken as the pivot points'.
TEST(SettingsText, PivotPointsHaveNamesNoSetCanTake) {
  for (const std::string name : {"Pivot points: Classic", "Pivot points: Woodie", "Pivot points: Camarilla",
                                 "Pivot points: Fibonacci", "Pivot points: DeMark"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LevelSetNameFault(name, {}), "there is already a level set named '" + name + "'");
    const TSettings read = SettingsFromText("[General]\nlevelset=" + name + "\n\n[levelsets]\n1\\name=" + name +
                                            "\n1\\ratios\\1\\ratio=0.5\nsize=1\n");
    EXPECT_TRUE(read.LevelSets.empty());
    EXPECT_EQ(read.Skipped, (std::vector<std::string>{"level set 1 ('" + name +
                                                      "'): there is already a level set named '" + name + "'"}));
    EXPECT_EQ(read.ActiveLevelSet, name);
  }
  EXPECT_EQ(LevelSetNameFault("Pivot points", {}), "");
  EXPECT_EQ(SettingsFromText("[General]\nlevelset=Pivot points: Weekly\n").ActiveLevelSet, "Standard");
}

// A valid entry's unknown keys follow it: removed with it, moved with it,
// renamed with it; a level's stay with its place.
TEST(SettingsText, UnknownKeysFollowTheirEntry) {
  TSettings read = SettingsFromText(
      "[instruments]\n1\\id=a\n1\\name=A\n1\\decimals=1\n1\\colour=red\n2\\id=b\n2\\name=B\n2\\decimals=2\n"
      "2\\colour=blue\n3\\id=c\n3\\name=C\n3\\decimals=3\nsize=3\n");
  ASSERT_TRUE(read.ReadInFull());
  std::swap(read.Instruments[1], read.Instruments[3]);  // C, B, A
  read.Instruments[3].Name = "A renamed";
  read.Instruments.erase(read.Instruments.begin() + 2);  // B
  EXPECT_EQ(SettingsText(read),
            "[instruments]\n1\\id=c\n1\\name=C\n1\\decimals=3\n2\\id=a\n2\\name=A renamed\n2\\decimals=1\n"
            "2\\colour=red\nsize=2\n");
}

TEST(SettingsText, IdsToWriteAreGivenWhereTheFileHasNone) {
  TSettings read = SettingsFromText(
      "[instruments]\n1\\name=A\n1\\decimals=1\n1\\colour=red\n2\\id=b\n2\\name=B\n"
      "2\\decimals=2\nsize=2\n");
  EXPECT_EQ(read.Instruments[1].Id, ProvisionalId("A"));
  EXPECT_FALSE(IsWrittenId(read.Instruments[1].Id));
  GiveIds(read);
  EXPECT_TRUE(IsWrittenId(read.Instruments[1].Id));
  EXPECT_EQ(IdFault(read.Instruments[1].Id), "");
  EXPECT_EQ(read.Instruments[2].Id, "b");
  EXPECT_NE(read.Instruments[1].Id, NewEntryId());
  const TSettings again = SettingsFromText(SettingsText(read));
  EXPECT_EQ(again.Instruments, read.Instruments);
  EXPECT_EQ(again.Kept.InstrumentKeys.at(read.Instruments[1].Id), (std::vector<TKeptKey>{{"colour", "red"}}));
}

}  // namespace
}  // namespace octaro::system
