#pragma once
// Batch input, one record per line: lines end with LF, CRLF or a lone CR,
// and a record never spans lines. Fields are comma-separated and may be
// "quoted", with "" for a quote, as system/csv.h writes them.
#include <string>
#include <string_view>
#include <vector>

#include "cli/stream.h"

namespace octaro::cli {

struct TLine {
  std::string Text;        // without its line end; at most the reader's limit
  std::size_t Number = 0;  // counted from 1
  bool TooLong = false;    // longer than the limit: Text holds only its start, and
                           // the line is given as soon as the limit is passed
};

// Streams lines with a bound on what one line may hold, so that any input
// reads in bounded memory. A UTF-8 byte-order mark before the first line is
// skipped.
class TLineReader {
 public:
  TLineReader(TSource& source, std::size_t limit) : source_(source), limit_(limit) {}
  // False at the end of the input; a final line end adds no line.
  bool Next(TLine& line);

 private:
  bool Fill();  // false at the end

  TSource& source_;
  std::size_t limit_;
  std::vector<char> buffer_ = std::vector<char>(64 * 1024);
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool afterCr_ = false;   // an LF right after a CR belongs to the same line end
  bool skipping_ = false;  // the rest of a line already given as too long
  std::size_t number_ = 0;
};

struct CsvRecord {
  std::vector<std::string> Fields;  // the first `keep` fields
  std::size_t FieldCount = 0;       // all of them
  std::string Problem;              // empty for a well-formed record
};

// The fields of one line; fields past `keep` are counted, not kept.
CsvRecord ParseCsvLine(std::string_view line, std::size_t keep);
// The same into `record`, whose room is reused.
void ParseCsvLine(std::string_view line, std::size_t keep, CsvRecord& record);

}  // namespace octaro::cli
