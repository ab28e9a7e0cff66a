// Two hands on one settings file: what this window changed since it read
// the file is applied to what the file holds now, entry by entry by id,
// and where both changed one thing the change made here is kept and said.
#include "system/settings_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calc/tick.h"
#include "tests/support/tick.h"

namespace octaro::system {
namespace {

using test::Tick;

// The file this window read: three instruments of its own, each with its
// id, and one set.
const std::string kBase =
    "[General]\nactive=ES\n\n[instruments]\n"
    "1\\id=es\n1\\name=ES\n1\\tick=0.25\n2\\id=cl\n2\\name=CL\n2\\tick=0.01\n3\\id=zn\n3\\name=ZN\n3\\tick=0.015625\n"
    "size=3\n\n[levelsets]\n1\\id=fib\n1\\name=Fib\n1\\from=end\n1\\ratios\\1\\ratio=0.382\n1\\ratios\\2\\ratio=0.618\n"
    "1\\ratios\\size=2\nsize=1\n";

using TChange = std::function<void(TSettings&)>;

TInstrument* Named(TSettings& settings, std::string_view name) {
  for (TInstrument& instrument : settings.Instruments)
    if (instrument.Name == name) return &instrument;
  ADD_FAILURE() << "no instrument " << name;
  return &settings.Instruments.front();
}

void Remove(TSettings& settings, std::string_view name) {
  std::erase_if(settings.Instruments, [&](const TInstrument& i) { return i.Name == name; });
}

void Add(TSettings& settings, std::string name, TPrecision precision, std::string id) {
  settings.Instruments.push_back({std::move(name), precision, std::move(id)});
}

void MoveToFront(TSettings& settings, std::string_view name) {
  const auto found = std::find_if(settings.Instruments.begin(), settings.Instruments.end(),
                                  [&](const TInstrument& i) { return i.Name == name; });
  std::rotate(settings.Instruments.begin() + 1, found, found + 1);
}

std::vector<std::string> Texts(const TSettings& settings) {
  std::vector<std::string> texts;
  for (const TInstrument& instrument : settings.Instruments) texts.push_back(InstrumentText(instrument, '.'));
  return texts;
}

const std::string kES = "ES \u00B7 tick 0.25", kCL = "CL \u00B7 tick 0.01", kZN = "ZN \u00B7 tick 0.015625",
                  kStandard = "Standard \u00B7 2 decimals";

TEST(MergeSettings, AppliesThisWindowsChangesToTheFileAsItIsNow) {
  const struct {
    const char* what;
    TChange mine, theirs;
    std::vector<std::string> instruments;
    std::vector<std::string> collisions;
  } cases[] = {
      {"nothing here: the file as it is",
       [](TSettings&) {},
       [](TSettings& s) { Add(s, "Gold", TDecimals{2}, "au"); },
       {kStandard, kES, kCL, kZN, "Gold \u00B7 2 decimals"},
       {}},
      {"each side adds one: both, each before what it comes before",
       [](TSettings& s) {
         s.Instruments.insert(s.Instruments.begin() + 2, {"Mine", TDecimals{1}, "m"});
       },
       [](TSettings& s) { Add(s, "Theirs", TDecimals{3}, "t"); },
       {kStandard, kES, "Mine \u00B7 1 decimal", kCL, kZN, "Theirs \u00B7 3 decimals"},
       {}},
      {"renamed here, its tick changed there: both",
       [](TSettings& s) { Named(s, "ES")->Name = "E-mini"; },
       [](TSettings& s) { Named(s, "ES")->Precision = Tick("0.5"); },
       {kStandard, "E-mini \u00B7 tick 0.5", kCL, kZN},
       {}},
      {"the same tick changed on both sides: this window's, said",
       [](TSettings& s) { Named(s, "ES")->Precision = Tick("0.1"); },
       [](TSettings& s) { Named(s, "ES")->Precision = TDecimals{2}; },
       {kStandard, "ES \u00B7 tick 0.1", kCL, kZN},
       {"the instrument 'ES': its precision was changed here and elsewhere; the change made here is kept"}},
      {"the same change on both sides: nothing to say",
       [](TSettings& s) { Named(s, "CL")->Name = "WTI"; },
       [](TSettings& s) { Named(s, "CL")->Name = "WTI"; },
       {kStandard, kES, "WTI \u00B7 tick 0.01", kZN},
       {}},
      {"removed here, left alone there: removed",
       [](TSettings& s) { Remove(s, "CL"); },
       [](TSettings&) {},
       {kStandard, kES, kZN},
       {}},
      {"removed on both sides",
       [](TSettings& s) { Remove(s, "CL"); },
       [](TSettings& s) { Remove(s, "CL"); },
       {kStandard, kES, kZN},
       {}},
      {"removed here, changed there: the change wins",
       [](TSettings& s) { Remove(s, "CL"); },
       [](TSettings& s) { Named(s, "CL")->Precision = Tick("0.05"); },
       {kStandard, kES, "CL \u00B7 tick 0.05", kZN},
       {"the instrument 'CL' was changed elsewhere; it is kept, though it was removed here"}},
      {"changed here, removed there: the change wins",
       [](TSettings& s) { Named(s, "CL")->Precision = Tick("0.05"); },
       [](TSettings& s) { Remove(s, "CL"); },
       {kStandard, kES, "CL \u00B7 tick 0.05", kZN},
       {"the instrument 'CL' was removed elsewhere; it is kept, with the change made here"}},
      {"a name made on both sides: this window's gets a number",
       [](TSettings& s) { Add(s, "Gold", TDecimals{2}, "mine"); },
       [](TSettings& s) { Add(s, "Gold", TDecimals{3}, "theirs"); },
       {kStandard, kES, kCL, kZN, "Gold \u00B7 3 decimals", "Gold 2 \u00B7 2 decimals"},
       {"the instrument 'Gold' made here is kept as 'Gold 2': another of that name was made elsewhere"}},
      {"renamed here to a name given there",
       [](TSettings& s) { Named(s, "ZN")->Name = "Bond"; },
       [](TSettings& s) { Named(s, "CL")->Name = "Bond"; },
       {kStandard, kES, "Bond \u00B7 tick 0.01", "Bond 2 \u00B7 tick 0.015625"},
       {"the instrument 'Bond' made here is kept as 'Bond 2': another of that name was made elsewhere"}},
      {"moved here, one added there: this order, the new one before what it comes before there",
       [](TSettings& s) { MoveToFront(s, "ZN"); },
       [](TSettings& s) { Add(s, "Gold", TDecimals{2}, "au"); },
       {kStandard, kZN, kES, kCL, "Gold \u00B7 2 decimals"},
       {}},
      {"moved there, one added here: that order, the new one before what it comes before here",
       [](TSettings& s) {
         s.Instruments.insert(s.Instruments.begin() + 2, {"Mine", TDecimals{1}, "m"});
       },
       [](TSettings& s) { MoveToFront(s, "ZN"); },
       {kStandard, kZN, kES, "Mine \u00B7 1 decimal", kCL},
       {}},
      {"moved on both sides: this window's order, said",
       [](TSettings& s) { MoveToFront(s, "ZN"); },
       [](TSettings& s) { MoveToFront(s, "CL"); },
       {kStandard, kZN, kES, kCL},
       {"the order of the instruments was changed here and elsewhere; the order made here is kept"}},
  };
  const TSettings base = SettingsFromText(kBase);
  ASSERT_TRUE(base.ReadInFull());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSettings mine = base, theirs = base;
    c.mine(mine);
    c.theirs(theirs);
    const TMerged merged = MergeSettings(base, mine, theirs);
    EXPECT_EQ(Texts(merged.Settings), c.instruments);
    EXPECT_EQ(merged.Collisions, c.collisions);
    // Merged again with what it made, nothing changes and nothing is said.
    const TMerged again = MergeSettings(merged.Settings, merged.Settings, merged.Settings);
    EXPECT_EQ(Texts(again.Settings), c.instruments);
    EXPECT_TRUE(again.Collisions.empty());
  }
}

// The choices by the entries' identities: this window's where it made
// one, else the file's; a rename keeps a choice, a removal leaves Standard.
TEST(MergeSettings, KeepsEachChoiceWhereItWasMade) {
  const struct {
    const char* what;
    TChange mine, theirs;
    std::string written, window;  // the active instrument the file gets, and the one the window shows
  } cases[] = {
      {"picked here", [](TSettings& s) { s.Active = "CL"; }, [](TSettings& s) { s.Active = "ZN"; }, "CL", "CL"},
      {"picked there only", [](TSettings&) {}, [](TSettings& s) { s.Active = "ZN"; }, "ZN", "ES"},
      {"Standard picked here", [](TSettings& s) { s.Active = "Standard"; }, [](TSettings& s) { s.Active = "ZN"; },
       "Standard", "Standard"},
      {"the active one renamed there", [](TSettings&) {},
       [](TSettings& s) {
         Named(s, "ES")->Name = "E-mini";
         s.Active = "E-mini";
       },
       "E-mini", "E-mini"},
      {"renamed here, which is no pick",
       [](TSettings& s) {
         Named(s, "ES")->Name = "E-mini";
         s.Active = "E-mini";
       },
       [](TSettings& s) { s.Active = "ZN"; }, "ZN", "E-mini"},
      {"the active one removed there", [](TSettings&) {},
       [](TSettings& s) {
         Remove(s, "ES");
         s.Active = "Standard";
       },
       "Standard", "Standard"},
  };
  const TSettings base = SettingsFromText(kBase);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TSettings mine = base, theirs = base;
    c.mine(mine);
    c.theirs(theirs);
    const TMerged merged = MergeSettings(base, mine, theirs);
    EXPECT_EQ(merged.Settings.Active, c.written);
    EXPECT_EQ(merged.MineActive, c.window);
  }
  TSettings mine = base, theirs = base;
  mine.LevelSetShown = true;
  theirs.ActiveLevelSet = "Fib";
  theirs.LevelSets[0].Set.Name = "Fibonacci, mine";
  theirs.ActiveLevelSet = "Fibonacci, mine";
  const TMerged merged = MergeSettings(base, mine, theirs);
  EXPECT_TRUE(merged.Settings.LevelSetShown);
  EXPECT_EQ(merged.Settings.ActiveLevelSet, "Fibonacci, mine");
  EXPECT_EQ(merged.MineActiveLevelSet, "Standard");
}

// A desk is what was typed last: the one changed here is written, one
// changed there only is taken, and neither is a collision to be said.
TEST(MergeSettings, TakesEachDeskFromWhereItLastChangedWithoutAWord) {
  const TSettings base = SettingsFromText(kBase);
  TSettings mine = base, theirs = base;
  Named(mine, "ES")->Desk.Range = {"5123.75", "5087.25", "5087.25", TDirection::Bull};
  Named(theirs, "ES")->Desk.Range = {"5200", "5100", "5200", TDirection::Bear};
  Named(theirs, "CL")->Desk = {{"81", "80", "80", TDirection::Bull}, "Fib"};
  mine.Instruments.front().Desk.Range.HighText = "120";
  theirs.Instruments.front().Desk.Range.HighText = "130";
  Named(theirs, "ZN")->Desk.Range.LowText = "109";
  Named(mine, "ES")->Desk.CloseText = "5110.25";
  Named(theirs, "ZN")->Desk.OpenText = "110";
  Named(mine, "ZN")->Precision = Tick("0.0078125");  // a setting changed here: the desk still theirs
  mine.LevelSetPlace = TWindowPlace{10, 20, 300, 200, "eDP-1"};
  theirs.LevelSetPlace = TWindowPlace{500, 20, 300, 200, "eDP-1"};
  TMerged merged = MergeSettings(base, mine, theirs);
  EXPECT_TRUE(merged.Collisions.empty());
  EXPECT_EQ(Named(merged.Settings, "ES")->Desk.Range.HighText, "5123.75");
  EXPECT_EQ(Named(merged.Settings, "CL")->Desk, (TInstrumentDesk{{"81", "80", "80", TDirection::Bull}, "Fib"}));
  EXPECT_EQ(merged.Settings.Instruments.front().Desk.Range.HighText, "120");
  EXPECT_EQ(Named(merged.Settings, "ZN")->Desk.Range.LowText, "109");
  EXPECT_EQ(Named(merged.Settings, "ES")->Desk.CloseText, "5110.25");
  EXPECT_EQ(Named(merged.Settings, "ZN")->Desk.OpenText, "110");
  EXPECT_EQ(InstrumentText(*Named(merged.Settings, "ZN"), '.'), "ZN \u00B7 tick 0.0078125");
  EXPECT_EQ(merged.Settings.LevelSetPlace, mine.LevelSetPlace);
  mine.LevelSetPlace = base.LevelSetPlace;  // moved there only
  EXPECT_EQ(MergeSettings(base, mine, theirs).Settings.LevelSetPlace, theirs.LevelSetPlace);
}

TEST(MergeSettings, MergesLevelSetsByTheirRatiosAndWhereTheyAreMeasuredFrom) {
  const TSettings base = SettingsFromText(kBase);
  TSettings mine = base, theirs = base;
  mine.LevelSets[0].Set.Ratios.push_back({"0.786", "deep"});
  mine.LevelSets.push_back({{"Ext", {{"1.272", ""}}}, "ext"});
  theirs.LevelSets[0].Set.From = TMeasuredFrom::Start;
  TMerged merged = MergeSettings(base, mine, theirs);
  ASSERT_EQ(merged.Settings.LevelSets.size(), 2u);
  EXPECT_EQ(merged.Settings.LevelSets[0].Set,
            (TLevelSet{"Fib", {{"0.382", ""}, {"0.618", ""}, {"0.786", "deep"}}, TMeasuredFrom::Start}));
  EXPECT_EQ(merged.Settings.LevelSets[1].Set.Name, "Ext");
  EXPECT_TRUE(merged.Collisions.empty());

  theirs.LevelSets[0].Set.Ratios.pop_back();
  merged = MergeSettings(base, mine, theirs);
  EXPECT_EQ(merged.Settings.LevelSets[0].Set.Ratios.size(), 3u);
  EXPECT_EQ(merged.Collisions, std::vector<std::string>{"the level set 'Fib': its ratios were changed here and "
                                                        "elsewhere; the change made here is kept"});
}

// Another window gave ids to what the file named without: the entries are
// the same by their names. What the file keeps that this version does not
// know stays, the entries' own with them.
TEST(MergeSettings, KnowsEntriesGivenIdsElsewhereAndKeepsWhatTheFileKeeps) {
  const TSettings base =
      SettingsFromText("[instruments]\n1\\name=ES\n1\\tick=0.25\n2\\name=CL\n2\\tick=0.01\nsize=2\n");
  TSettings mine = base;
  Named(mine, "ES")->Precision = Tick("0.5");
  const TSettings theirs = SettingsFromText(
      "[General]\nfuture=1\n\n[instruments]\n1\\id=e5\n1\\name=ES\n1\\tick=0.25\n1\\colour=red\n2\\id=c1\n"
      "2\\name=CL\n2\\tick=0.01\n3\\name=Bad\n3\\decimals=99\nsize=3\n");
  const TMerged merged = MergeSettings(base, mine, theirs);
  EXPECT_EQ(Texts(merged.Settings), (std::vector<std::string>{kStandard, "ES \u00B7 tick 0.5", kCL}));
  EXPECT_EQ(merged.Settings.Instruments[1].Id, "e5");
  EXPECT_TRUE(merged.Collisions.empty());
  EXPECT_EQ(SettingsText(merged.Settings),
            "[General]\nfuture=1\n\n[instruments]\n1\\id=e5\n1\\name=ES\n1\\tick=0.5\n1\\colour=red\n2\\id=c1\n"
            "2\\name=CL\n2\\tick=0.01\n3\\decimals=99\n3\\name=Bad\nsize=3\n");
}

TEST(MergeSettings, LeavesOutWhatWouldPassALimitAndSaysSo) {
  const TSettings base = SettingsFromText(kBase);
  TSettings mine = base, theirs = base;
  for (int i = 0; i < 97; ++i) Add(theirs, "T" + std::to_string(i), TDecimals{1}, "t" + std::to_string(i));
  Add(mine, "Mine", TDecimals{2}, "m");
  const TMerged merged = MergeSettings(base, mine, theirs);
  EXPECT_EQ(merged.Settings.Instruments.size(), kMaxInstruments + 1);
  EXPECT_EQ(merged.Collisions, std::vector<std::string>{"the instrument 'Mine' made here is left out: there are "
                                                        "already 100 instruments besides Standard"});
}

}  // namespace
}  // namespace octaro::system
