#pragma once
// RFC 4180 records: comma-separated fields, "quoted" fields with "" for a
// quote, records ended by LF or CRLF.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace octaro::cli {

struct CsvRecord {
  std::vector<std::string> Fields;
  std::string Problem;  // empty for a well-formed record
};

class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(in) {}
  // False at the end of the input; a final line break adds no record.
  bool Next(CsvRecord& record);

 private:
  std::istream& in_;
};

// A field as it must be written: quoted when it holds a comma, a quote or a
// line break.
std::string CsvField(std::string_view text);

// Fields joined into one record, without the line break.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace octaro::cli
