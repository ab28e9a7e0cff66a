/*
 * Checks that commas, quotes and line breaks force quoting, inner quotes are doubled, and blanks
 * or apostrophes alone change nothing.
 */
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

}  // namespace
}  // namespace octaro::system
