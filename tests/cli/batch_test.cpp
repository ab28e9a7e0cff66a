#include "cli/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "cli/csv.h"
#include "tests/support/memory_streams.h"

namespace octaro::cli {
namespace {

std::vector<TLine> Lines(const std::string& text, std::size_t chunk = 7, std::size_t limit = 1000) {
  TStringSource source(text, chunk);
  TLineReader reader(source, limit);
  std::vector<TLine> lines;
  for (TLine line; reader.Next(line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Texts(const std::vector<TLine>& lines) {
  std::vector<std::string> texts;
  for (const TLine& line : lines) texts.push_back(line.Text);
  return texts;
}

TEST(LineReader, EveryLineEndEndsALineWhereverTheReadsSplitIt) {
  const std::string text =
      "\xEF\xBB\xBF"
      "a\nb\r\nc\rd\r\r\ne\n\nf";
  for (const std::size_t chunk : {1u, 2u, 3u, 7u, 4096u}) {
    SCOPED_TRACE(chunk);
    const auto lines = Lines(text, chunk);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"a", "b", "c", "d", "", "e", "", "f"}));
    EXPECT_EQ(lines.back().Number, 8u);
  }
  EXPECT_TRUE(Lines("").empty());
  EXPECT_EQ(Texts(Lines("x\n")), std::vector<std::string>{"x"});
  EXPECT_EQ(Texts(Lines("\n")), std::vector<std::string>{""});
  EXPECT_EQ(Texts(Lines("a\n\xEF\xBB\xBF"
                        "b")),
            (std::vector<std::string>{"a",
                                      "\xEF\xBB\xBF"
                                      "b"}));  // only at the start
}

TEST(LineReader, ALongLineKeepsOnlyItsStartAndTheNextLineIsWhole) {
  const auto lines = Lines(std::string(50, ',') + "\nok\n", 7, 10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].TooLong);
  EXPECT_EQ(lines[0].Text, std::string(10, ','));
  EXPECT_FALSE(lines[1].TooLong);
  EXPECT_EQ(lines[1].Text, "ok");
}

TEST(ParseCsvLine, ReadsQuotedFieldsAndCountsThoseItDoesNotKeep) {
  const CsvRecord record = ParseCsvLine("a,\"b,c\",\"d \"\"e\"\"\", ok ,", 4);
  EXPECT_EQ(record.Fields, (std::vector<std::string>{"a", "b,c", "d \"e\"", " ok "}));
  EXPECT_EQ(record.FieldCount, 5u);
  EXPECT_EQ(record.Problem, "");
  EXPECT_EQ(ParseCsvLine(std::string(1000, ','), 5).FieldCount, 1001u);
  EXPECT_EQ(ParseCsvLine(std::string(1000, ','), 5).Fields.size(), 5u);
}

TEST(ParseCsvLine, NamesWhatIsMalformed) {
  EXPECT_EQ(ParseCsvLine("a\"b,c", 5).Problem, "a quote inside an unquoted field");
  EXPECT_EQ(ParseCsvLine("\"x\"y,z", 5).Problem, "text after a closing quote");
  EXPECT_EQ(ParseCsvLine("\"never closed", 5).Problem, "a quoted field that is not closed on its line");
}

std::pair<int, std::string> Batch(const std::string& input, char separator = '.', std::size_t lineLimit = kMaxLineBytes,
                                  std::optional<TArithmetic> arithmetic = std::nullopt) {
  TStringSource in(input, 5);
  TStringSink out;
  TBatchSettings settings{separator, false, lineLimit};
  settings.Arithmetic = arithmetic;
  const int status = RunBatch(in, out, settings);
  return {status, out.Text};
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
      "12,10,10,bull,10\n"
      "\"12,10,10,bull,0\n"
      "12,10,10,bull,0\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "error,EInvalidPriceText,'abc' is not a valid floating point value\n"
            "error,EHighNotAboveLow,The High Value must be greater than the Low Value.\n"
            "error,EPriceOverflow,Floating point overflow\n"
            "error,usage,\"line 4: expected 5 fields (high,low,start,direction,decimals) or 6 (and tick), found 2\"\n"
            "error,usage,\"line 5: direction must be bull or bear, not 'sideways'\"\n"
            "error,usage,\"line 6: decimals must be a number from 0 to 9, not '10'\"\n"
            "error,usage,line 7: a quoted field that is not closed on its line\n"
            "2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n");
}

TEST(RunBatch, BlankLinesAndTheHeaderGiveNoRow) {
  const auto [status, out] = Batch(
      "\xEF\xBB\xBFhigh,low,start,direction,decimals\r\n\r\n "
      "\t\r12,10,10,bull,0\r\rhigh,low,start,direction,decimals\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n"
            "error,usage,\"line 6: direction must be bull or bear, not 'direction'\"\n");  // a header only heads
}

TEST(RunBatch, TheHeaderAsSpreadsheetsWriteIt) {
  const char* const headers[] = {
      "high,low,start,direction,decimals",       "\"high\",\"low\",\"start\",\"direction\",\"decimals\"",
      "High, Low , START,\tdirection ,decimals", "\" high\",\"low \",start,\"Direction\",decimals",
      "high,low,start,direction,decimals,tick",  "\"high\",\"low\",\"start\",\"direction\",\"decimals\",\"tick\"",
  };
  for (const char* header : headers) {
    SCOPED_TRACE(header);
    EXPECT_EQ(Batch(std::string(header) + "\n12,10,10,bull,0\n"),
              std::make_pair(0, std::string("2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n")));
  }
  const char* const notHeaders[] = {
      "high,low,start,direction",
      "high,low,start,direction,decimals,tick,more",
      "high,low,start,direction,decimals,ticks",
      " \"high\",low,start,direction,decimals",
      "\"high\"x,low,start,direction,decimals",
      "high;low;start;direction;decimals",
  };
  for (const char* line : notHeaders) {
    SCOPED_TRACE(line);
    const auto [status, out] = Batch(std::string(line) + "\n");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(out.starts_with("error,usage,")) << out;
  }
}

// Decimals or a tick, never both: the decimals are empty where a tick is
// given, as the command line refuses --decimals with --tick. Five decimals
// and a tick are the decimal arithmetic's, where 1.0720 + 0.125 x 0.013 =
// 1.073625 is 1.07363; the classic one cuts the Price nearest it, just
// below, to 1.07362.
TEST(RunBatch, AnyNumberOfDecimalsOrATick) {
  const std::string rows =
      "1.0850,1.0720,1.0720,bull,5\n"
      "1.0850,1.0720,1.0720,bull,5,\n"
      "21450.25,21210.75,21210.75,bull,,0.25\n"
      "21450.25,21210.75,21210.75,bull,0,0.25\n"
      "21450.25,21210.75,21210.75,bull,9,0.25\n"
      "12,10,10,bull,,\n"
      "12,10,10,bull,,0\n"
      "12,10,10,bull,,-0.25\n"
      "12,10,10,bull,,x\n"
      "12,10,10,bull,,1E-41\n";
  const std::string decimal =
      "0.01300,1.07363,1.07525,1.07633,1.07688,1.07850,1.08013,1.08067,1.08175,1.08338,1.08500,1.08825,"
      "1.09150,1.09475,1.09800\n";
  const std::string classic =
      "0.01300,1.07362,1.07525,1.07633,1.07687,1.07850,1.08012,1.08067,1.08175,1.08337,1.08500,1.08825,"
      "1.09150,1.09475,1.09800\n";
  const std::string rest =
      "239.50,21240.75,21270.75,21290.50,21300.50,21330.50,21360.50,21370.50,21390.50,21420.25,21450.25,21510.25,"
      "21570.00,21630.00,21689.75\n"
      "error,usage,line 4: decimals and tick are exclusive: leave decimals empty for a tick\n"
      "error,usage,line 5: decimals and tick are exclusive: leave decimals empty for a tick\n"
      "error,usage,\"line 6: decimals must be a number from 0 to 9, not ''\"\n"
      "error,usage,\"line 7: tick must be a positive price such as 0.25 or 0.0001 (the decimal separator is "
      "\"\".\"\"), not '0'\"\n"
      "error,usage,\"line 8: tick must be a positive price such as 0.25 or 0.0001 (the decimal separator is "
      "\"\".\"\"), not '-0.25'\"\n"
      "error,usage,\"line 9: tick must be a positive price such as 0.25 or 0.0001 (the decimal separator is "
      "\"\".\"\"), not 'x'\"\n"
      "error,usage,line 10: tick '1E-41' is too small to be stored as a price (the smallest is about 2.94E-39)\n";
  EXPECT_EQ(Batch(rows), std::make_pair(1, decimal + decimal + rest));
  EXPECT_EQ(Batch(rows, '.', kMaxLineBytes, TArithmetic::Classic), std::make_pair(1, classic + classic + rest));
  // The tick's examples follow the separator the batch reads with.
  EXPECT_EQ(Batch("12,10,10,bull,,0.25\n", ','),
            std::make_pair(1, std::string("error,usage,\"line 1: tick must be a positive price such as 0,25 or 0,0001 "
                                          "(the decimal separator is \"\",\"\"), not '0.25'\"\n")));
}

// With pivot points, rows high,low,close,open,decimals[,tick], each giving
// the kind's levels from the top down. An empty open is no open, which only
// DeMark needs; one that is not empty is read whatever the kind.
TEST(RunBatch, PivotRows) {
  const auto pivots = [](TPivotKind kind, const std::string& input) {
    TStringSource in(input, 5);
    TStringSink out;
    TBatchSettings settings{'.'};
    settings.Pivots = kind;
    const int status = RunBatch(in, out, settings);
    return std::make_pair(status, out.Text);
  };
  const std::string rows =
      "High,Low,Close,Open,Decimals,Tick\n"
      "12,8,9,10,2\n"
      "12,8,9,,2\n"
      "12,8,9,x,2\n"
      "5321.75,5288.25,5310.50,5295,,0.25\n"
      "12,8,9,10,2,0.25\n"
      "12,8\n";
  const std::string faults =
      "error,usage,line 6: decimals and tick are exclusive: leave decimals empty for a tick\n"
      "error,usage,\"line 7: expected 5 fields (high,low,close,open,decimals) or 6 (and tick), found 2\"\n";
  EXPECT_EQ(pivots(TPivotKind::Classic, rows),
            std::make_pair(1,
                           "15.33,13.67,11.33,9.67,7.33,5.67,3.33\n"
                           "15.33,13.67,11.33,9.67,7.33,5.67,3.33\n"
                           "error,EInvalidPriceText,'x' is not a valid floating point value\n"
                           "5359.00,5340.25,5325.50,5306.75,5292.00,5273.25,5258.50\n" +
                               faults));
  EXPECT_EQ(pivots(TPivotKind::DeMark, rows),
            std::make_pair(1,
                           "10.50,9.25,6.50\n"
                           "error,usage,line 3: the open is empty: demark pivots need it\n"
                           "error,EInvalidPriceText,'x' is not a valid floating point value\n"
                           "5333.00,5310.50,5299.50\n" +
                               faults));
  // The levels' header heads no pivot rows.
  EXPECT_EQ(pivots(TPivotKind::Woodie, "high,low,start,direction,decimals\n").second,
            "error,usage,\"line 1: decimals must be a number from 0 to 9, not 'decimals'\"\n");
}

// In the long table each row's levels are a row each, with the row's own
// range, precision and arithmetic; an error row is the same as in every
// batch, and only the header line may name the columns.
TEST(RunBatch, LongTableRowsALevelEach) {
  TStringSource in(
      "high,low,start,direction,decimals,tick\n"
      "12,10,,bull,0\n"
      "1,2,,bull,0\n"
      "\"12,5\",10,\"12,5\",bear,,\"0,5\"\n",
      5);
  TStringSink out;
  TBatchSettings settings{','};
  settings.Set = TPreparedSet(StandardLevelSet());
  settings.LongTable = true;
  int rows = 0;
  settings.Now = [&rows] { return "2026-12-18T09:30:0" + std::to_string(rows++) + "+01:00"; };
  EXPECT_EQ(RunBatch(in, out, settings), 1);
  const std::vector<std::string> lines = Texts(Lines(out.Text, 4096, 4096));
  ASSERT_EQ(lines.size(), 2 * kLevelCount + 1) << out.Text;
  // No start: the levels are fractions of the range, and the start empty.
  EXPECT_EQ(lines[0], "Standard,1/8 (12.5%),\"0,125\",0,,0 decimals,classic,12,10,,bull,2026-12-18T09:30:00+01:00,,");
  EXPECT_EQ(lines[2], "Standard,1/3 (33.3%),\"0,33333\",1,,0 decimals,classic,12,10,,bull,2026-12-18T09:30:00+01:00,,");
  EXPECT_EQ(lines[13], "Standard,200%,2,4,,0 decimals,classic,12,10,,bull,2026-12-18T09:30:00+01:00,,");
  EXPECT_EQ(lines[14], "error,EHighNotAboveLow,The High Value must be greater than the Low Value.");
  // A tick is the decimal arithmetic's: the third exact, from the start down.
  const std::string tail = R"(,,"tick 0,5",decimal,"12,5",10,"12,5",bear,2026-12-18T09:30:01+01:00,,)";
  EXPECT_EQ(lines[15], R"(Standard,1/8 (12.5%),"0,125","12,0")" + tail);
  EXPECT_EQ(lines[17], R"(Standard,1/3 (33.3%),1/3,"11,5")" + tail);
  EXPECT_EQ(lines[28], R"(Standard,200%,2,"7,5")" + tail);
}

// A program that keeps the batch open and waits for each answer must get
// it; an endless line must get its error row before its end, which may
// never come. The source here fails where the next read would wait.
TEST(RunBatch, RowsThatCannotWaitAreFlushed) {
  const struct {
    const char* name;
    std::string input;
    bool flushEachRow;
    std::size_t flushedRows;
  } cases[] = {
      {"rows, flushed each", "12,10,10,bull,0\n12,10,10,bull,0\n", true, 2},
      {"rows, left in the buffer", "12,10,10,bull,0\n12,10,10,bull,0\n", false, 0},
      {"a line past the limit with no end yet", "12,10,10,bull,0\n" + std::string(100, '1'), false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TStringSource in(c.input, 16, /*failAfter=*/(c.input.size() + 15) / 16);
    TStringSink out;
    EXPECT_THROW(RunBatch(in, out, {'.', c.flushEachRow, 40}), EReadFailed);
    const std::string flushed = out.Text.substr(0, out.FlushedBytes);
    EXPECT_EQ(static_cast<std::size_t>(std::count(flushed.begin(), flushed.end(), '\n')), c.flushedRows) << out.Text;
  }
}

TEST(RunBatch, ALineOverTheLimitIsAnErrorOfItsRowAlone) {
  const auto [status, out] = Batch(std::string(kMaxLineBytes + 1, ',') + "\n12,10,10,bull,0\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "error,usage,line 1: longer than 1048576 bytes\n2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n");
  // A first line that only starts with the header, cut at the limit to just
  // the header, is no header.
  const std::string header = "high,low,start,direction,decimals";
  EXPECT_EQ(Batch(header + "x\n", '.', header.size()).second,
            "error,usage,line 1: longer than " + std::to_string(header.size()) + " bytes\n");
}

TEST(RunBatch, QuotesTextsThatHoldTheSeparatorAndShowsHiddenCharacters) {
  const auto [status, out] = Batch("\"12,5\",10,,bull,2\n\"1,2,3\",1,,bull,2\n1\x1b[2J,1,,bull,2\n", ',');
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out,
            "\"2,50\",\"0,31\",\"0,63\",\"0,83\",\"0,94\",\"1,25\",\"1,56\",\"1,67\",\"1,88\",\"2,19\",\"2,50\","
            "\"3,13\",\"3,75\",\"4,38\",\"5,00\"\n"
            "error,EInvalidPriceText,\"'1,2,3' is not a valid floating point value\"\n"
            "error,EInvalidPriceText,'1\\x1b[2J' is not a valid floating point value\n");
}

TEST(RunBatch, AFailedWriteStopsTheBatchAtOnce) {
  std::string rows;
  for (int i = 0; i < 1000; ++i) rows += "12,10,10,bull,0\n";
  TStringSource in(rows, 64);
  TStringSink out(3);
  EXPECT_THROW(RunBatch(in, out, {'.'}), EWriteFailed);
  EXPECT_EQ(out.Writes, 3u);
}

TEST(RunBatch, AFailedReadStopsTheBatch) {
  TStringSource in("12,10,10,bull,0\n12,10,10,bull,0\n", 16, /*failAfter=*/1);
  TStringSink out;
  EXPECT_THROW(RunBatch(in, out, {'.'}), EReadFailed);
  EXPECT_EQ(out.Text, "2,10,11,11,11,11,11,11,12,12,12,13,13,14,14\n");
}

}  // namespace
}  // namespace octaro::cli
