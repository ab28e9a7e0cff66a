#include "system/csv.h"

#include <gtest/gtest.h>

namespace octaro::system {
namespace {

TEST(CsvField, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(CsvField("12.50"), "12.50");
  EXPECT_EQ(CsvField("12,50"), "\"12,50\"");
  EXPECT_EQ(CsvField("'a\"b' is not"), "\"'a\"\"b' is not\"");
  EXPECT_EQ(CsvField("a\rb"), "\"a\rb\"");
  EXPECT_EQ(CsvLine({"a", "b c", "d\ne"}), "a,b c,\"d\ne\"");
}

// What a spreadsheet would run as a formula shows as text; anything else is
// left as it was typed.
TEST(ExportedText, AFormulaGetsAnApostrophe) {
  const std::pair<std::string, std::string> cases[] = {
      {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
      {"+1+1", "'+1+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"Golden pocket", "Golden pocket"},
      {"a=1", "a=1"},
      {" =1", " =1"},
      {"'quoted", "'quoted"},
      {"", ""},
  };
  for (const auto& [typed, exported] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(ExportedText(typed), exported);
  }
}

}  // namespace
}  // namespace octaro::system
