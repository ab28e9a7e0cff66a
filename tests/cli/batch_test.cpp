#include "cli/batch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/csv.h"

namespace octaro::cli {
namespace {

std::vector<CsvRecord> ReadAll(const std::string& text) {
  std::istringstream in(text);
  CsvReader reader(in);
  std::vector<CsvRecord> records;
  for (CsvRecord record; reader.Next(record);) records.push_back(record);
  return records;
}

TEST(CsvReader, ReadsQuotedFieldsAndBothLineEnds) {
  const auto records = ReadAll("a,\"b,c\",\"d \"\"e\"\"\"\r\n\"multi\nline\",,\n ok , x\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Fields, (std::vector<std::string>{"a", "b,c", "d \"e\""}));
  EXPECT_EQ(records[1].Fields, (std::vector<std::string>{"multi\nline", "", ""}));
  EXPECT_EQ(records[2].Fields, (std::vector<std::string>{" ok ", " x"}));
  for (const CsvRecord& record : records) EXPECT_EQ(record.Problem, "");
}

TEST(CsvReader, ReportsMalformedRecordsAndGoesOn) {
  const auto records = ReadAll("a\"b,c\n\"x\"y,z\nfine\n\"never closed");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].Problem, "a quote inside an unquoted field");
  EXPECT_EQ(records[1].Problem, "text after a closing quote");
  EXPECT_EQ(records[2].Problem, "");
  EXPECT_EQ(records[3].Problem, "a quoted field that is never closed");
  EXPECT_TRUE(ReadAll("").empty());
}

TEST(CsvField, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(CsvField("12.50"), "12.50");
  EXPECT_EQ(CsvField("12,50"), "\"12,50\"");
  EXPECT_EQ(CsvField("'a\"b' is not"), "\"'a\"\"b' is not\"");
  EXPECT_EQ(CsvLine({"a", "b c", "d\ne"}), "a,b c,\"d\ne\"");
}

std::pair<int, std::string> Batch(const std::string& input, char separator = '.') {
  std::istringstream in(input);
  std::ostringstream out;
  const int status = RunBatch(in, out, separator);
  return {status, out.str()};
}

TEST(RunBatch, WritesOneRowPerInputRowInOrder) {
  const auto [status, out] = Batch(
      "120,100,120,bear,2\n"
      "12,10,10,Bull,0\n"
      "120,100,,bull,2\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out,
            "20.00,117.50,115.00,113.33,112.50,110.00,107.50,106.67,105.00,102.50,100.00,95.00,90.00,85.00,80.00\n"
            "2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n"
            "20.00,2.50,5.00,6.67,7.50,10.00,12.50,13.33,15.00,17.50,20.00,25.00,30.00,35.00,40.00\n");
}

TEST(RunBatch, ABadRowNeverStopsTheBatch) {
  const auto [status, out] = Batch(
      "12,abc,,bull,0\n"
      "1,2,,bull,0\n"
      "1E39,0,,bull,0\n"
      "12,10\n"
      "12,10,10,sideways,0\n"
      "12,10,10,bull,1\n"
      "\"12,10,10,bull,0\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "error,EInvalidPriceText,'abc' is not a valid floating point value\n"
            "error,EHighNotAboveLow,The High Value must be greater than the Low Value.\n"
            "error,EPriceOverflow,Floating point overflow\n"
            "error,usage,\"row 4: expected 5 fields (high,low,start,direction,decimals), found 2\"\n"
            "error,usage,\"row 5: direction must be bull or bear, not 'sideways'\"\n"
            "error,usage,\"row 6: decimals must be 0 or 2, not '1'\"\n"
            "error,usage,row 7: a quoted field that is never closed\n");
}

TEST(RunBatch, QuotesTextsThatHoldTheSeparator) {
  const auto [status, out] = Batch("\"12,5\",10,,bull,2\n\"1,2,3\",1,,bull,2\n", ',');
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "\"2,50\",\"0,31\",\"0,63\",\"0,83\",\"0,94\",\"1,25\",\"1,56\",\"1,67\",\"1,88\",\"2,19\",\"2,50\","
            "\"3,13\",\"3,75\",\"4,38\",\"5,00\"\n"
            "error,EInvalidPriceText,\"'1,2,3' is not a valid floating point value\"\n");
}

}  // namespace
}  // namespace octaro::cli
