#include "system/names.h"

#include <gtest/gtest.h>

#include "system/instruments.h"
#include "system/own_sets.h"

namespace octaro::system {
namespace {

// A caption is held to an instrument's rule for its name, in the same words,
// but may be empty.
TEST(LabelFault, OneRuleForNamesAndCaptions) {
  const std::string texts[] = {"Gold \u00B7 spot", std::string(64, 'x'), std::string(65, 'x'), " ES", "ES ", "E\tS",
                               "ES\u200B"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string asName = InstrumentNameFault(text, {});
    if (asName.starts_with("the name")) asName.replace(0, 8, "the caption");
    EXPECT_EQ(CaptionFault(text), asName);
  }
  EXPECT_EQ(CaptionFault(""), "");
  EXPECT_EQ(InstrumentNameFault("", {}), "the name is empty");
}

TEST(FreeName, TheBaseOrTheFirstNumberNoOtherNameHas) {
  const std::string long62(62, 'x');
  const std::string accented = std::string(61, 'x') + "\u00E9\u00E9\u00E9";  // 64 characters, 67 bytes
  const struct {
    const char* tag;
    std::string base;
    std::vector<std::string> taken;
    std::string free;
  } cases[] = {
      {"free", "New set", {"Wide"}, "New set"},
      {"taken", "New set", {"New set"}, "New set 2"},
      {"taken with its number", "New set", {"New set", "New set 2"}, "New set 3"},
      {"taken once composed", "Caf\u00E9", {"Cafe\u0301"}, "Caf\u00E9 2"},
      {"cut to the longest name", std::string(64, 'x'), {std::string(64, 'x')}, long62 + " 2"},
      {"no blank left before the number",
       std::string(61, 'x') + " yy",
       {std::string(61, 'x') + " yy"},
       std::string(61, 'x') + " 2"},
      {"cut between characters", accented, {accented}, std::string(61, 'x') + "\u00E9 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(FreeName(c.base, c.taken), c.free);
    EXPECT_EQ(NameFault(FreeName(c.base, c.taken), c.taken, "a set"), "");
  }
}

}  // namespace
}  // namespace octaro::system
