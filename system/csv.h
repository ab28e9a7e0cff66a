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

// A text the user typed (an instrument's name, a level's caption) as every
// export carries it, into a CSV file or onto the clipboard for a
// spreadsheet: with an apostrophe first where it begins with "=", "+", "-",
// "@", a tab or a carriage return, which a spreadsheet would take for a
// formula (quotes alone do not stop it), so that it shows the text.
// Prices, ratios, levels and the captions the program makes ("-27.2%") are
// numbers and stay as they are: this is only for what was typed.
std::string ExportedText(std::string_view text);

}  // namespace octaro::system
