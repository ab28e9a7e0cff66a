#include "system/composed.h"

#include <gtest/gtest.h>

#include "system/instruments.h"
#include "system/own_sets.h"

namespace octaro::system {
namespace {

TEST(Composed, GivesTheComposedFormOfEveryText) {
  const struct {
    const char* what;
    std::string text;
    std::string composed;
  } cases[] = {
      {"ASCII", "EUR/USD 5", "EUR/USD 5"},
      {"a combining accent", "Cafe\u0301", "Caf\u00E9"},
      {"composed already", "Caf\u00E9", "Caf\u00E9"},
      {"two marks, in their canonical order", "a\u0323\u0302", "\u1EAD"},
      {"two marks, out of it", "a\u0302\u0323", "\u1EAD"},
      {"a compatibility character stays", "\uFB01x", "\uFB01x"},
      {"a singleton becomes its twin", "\u212B", "\u00C5"},
      {"Hangul jamo", "\u1100\u1161", "\uAC00"},
      {"beyond the first plane", "\U0001D15E", "\U0001D157\U0001D165"},
      {"a mark alone", "\u0301", "\u0301"},
      {"not UTF-8: as it is", "Caf\xE9", "Caf\xE9"},
      {"a lone surrogate's bytes: as they are", "x\xED\xA0\x80", "x\xED\xA0\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Composed(c.text), c.composed);
  }
}

TEST(SameName, NamesThatLookTheSameAreOne) {
  EXPECT_TRUE(SameName("Caf\u00E9", "Cafe\u0301"));
  EXPECT_TRUE(SameName("ES", "ES"));
  EXPECT_FALSE(SameName("ES", "es"));
  EXPECT_FALSE(SameName("\uFB01", "fi"));
  EXPECT_FALSE(SameName("Caf\xE9", "Caf\u00E9"));
  // As a duplicate, by the rule of every name the trader keeps.
  EXPECT_EQ(InstrumentNameFault("Cafe\u0301", {"Standard", "Caf\u00E9"}),
            "there is already an instrument named 'Cafe\u0301'");
  EXPECT_EQ(LevelSetNameFault("\u212Bngstr\u00F6m", {"\u00C5ngstro\u0308m"}),
            "there is already a level set named '\u212Bngstr\u00F6m'");
  const std::vector<TOwnSet> own{{{"Caf\u00E9", {{"0.5", ""}}}}};
  ASSERT_NE(FindLevelSet("Cafe\u0301", own), nullptr);
  EXPECT_EQ(FindLevelSet("Cafe\u0301", own)->Name, "Caf\u00E9");
}

}  // namespace
}  // namespace octaro::system
