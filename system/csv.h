#pragma once
// Writing CSV records, as the command and the window's saved levels both
// write them: a field is quoted only where it must be, with "" for a quote.
#include <string>
#include <string_view>
#include <vector>

namespace octaro::system {

// A field as it must be written: quoted when it holds a comma, a quote or a
// line break.
std::string CsvField(std::string_view text);
// The same, appended to a record being written.
void AppendCsvField(std::string& line, std::string_view text);

// Fields joined into one record, without the line break.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace octaro::system
