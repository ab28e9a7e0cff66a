/*
 * Lays out finished results as text: a table, CSV, JSON or long rows for a single calculation, and
 * field names and records for CSV rows. Prices arrive here already rounded and written out, so
 * nothing is calculated. For a level set, SetOutput gathers the texts that FormatResult lays out;
 * pivot values go straight to FormatPivots. Both return the whole output as one string, and no
 * state is kept between calls.
 */
#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "calc/price_text.h"
#include "system/csv.h"
#include "system/instruments.h"
#include "system/names.h"

namespace octaro::cli {

namespace {

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char ch : text) {
    // Where char is signed, the bytes of a UTF-8 character are negative and would pass for control
    // characters in the test below; as unsigned they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      json += '\\';
      json += ch;
    } else if (byte < 0x20) {
      // Six characters and the closing null need 7 of the 8 bytes: a line feed, byte 10, is
      // written as a backslash and u000a.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += ch;
    }
  }
  return json + "\"";
}

// Captions with their colon, in a column as wide as the longest needs.
void WriteTable(std::ostream& out, const std::vector<std::pair<std::string, const std::string*>>& rows) {
  // At least 14 columns, or the longest caption plus two spaces: a caption of 16 characters gives
  // 18. Characters are counted instead of bytes, so captions outside ASCII still line up.
  std::size_t width = 14;
  for (const auto& row : rows) width = std::max(width, system::CharacterCount(row.first) + 2);
  // The width is at least two more than each caption's count, so the unsigned subtraction cannot
  // wrap around.
  for (const auto& [caption, text] : rows)
    out << caption << std::string(width - system::CharacterCount(caption), ' ') << *text << '\n';
}

}  // namespace

TSetOutput SetOutput(const TLevelSet& set, TArithmetic arithmetic, const TResultTexts& texts, char separator) {
  // The first text is the range; it is copied into a string of its own, apart from the levels.
  return {set.Name, arithmetic, std::string(texts[0]), SetLevelTexts(set, arithmetic, texts, separator)};
}

// The range comes first, then one name per ratio in the set's order. A ratio without a caption is
// named after its value, written with the separator.
std::vector<std::string> ResultFieldNames(const TLevelSet& set, char separator) {
  std::vector<std::string> names{std::string(CaptionName(kRangeCaption))};
  for (const TRatio& ratio : set.Ratios)
    names.push_back(ratio.Caption.empty() ? RatioCaption(ratio, separator) : system::ExportedText(ratio.Caption));
  return names;
}

void AppendResultRecord(std::string& record, const TResultTexts& texts, char separator) {
  // Asks the CSV writer whether the separator itself would need quotes: a point comes back as one
  // character, a comma does not. With a comma, a text such as 20,00 would fall apart into two
  // fields, so each one is then written and quoted separately.
  if (system::CsvField(std::string_view(&separator, 1)).size() == 1) {
    record += texts.Joined();  // written with commas between them
    return;
  }
  // Adds to what the record already holds and puts no comma before the first text; one that is
  // needed there must already be in the record.
  for (std::size_t i = 0; i < texts.Count(); ++i) {
    if (i > 0) record += ',';
    system::AppendCsvField(record, texts[i]);
  }
}

// The origin is used by the long format alone.
std::string FormatResult(const TSetOutput& output, Format format, const system::TLevelsOrigin& origin) {
  std::ostringstream out;
  switch (format) {
    case Format::Table: {
      // The rows point at the texts inside `output` instead of copying them, which holds because
      // `output` outlives the table.
      std::vector<std::pair<std::string, const std::string*>> rows{{kRangeCaption, &output.RangeText}};
      for (const TLevelText& level : output.Levels) rows.emplace_back(level.Caption + ":", &level.Text);
      WriteTable(out, rows);
      break;
    }
    case Format::Csv: {
      std::vector<std::string> header{std::string(CaptionName(kRangeCaption))}, values{output.RangeText};
      for (const TLevelText& level : output.Levels) {
        // Only a typed caption goes through ExportedText; the others are written as they are.
        header.push_back(level.Typed ? system::ExportedText(level.Caption) : level.Caption);
        values.push_back(level.Text);
      }
      out << system::CsvLine(header) << '\n' << system::CsvLine(values) << '\n';
      break;
    }
    case Format::Json: {
      // Prices are written as JSON strings: 151.080 keeps its last zero, and a decimal comma does
      // no harm to the syntax.
      out << "{\"range\": " << JsonString(output.RangeText) << ", \"set\": " << JsonString(output.SetName)
          << ", \"arithmetic\": " << JsonString(std::string(ArithmeticName(output.Arithmetic))) << ", \"levels\": [";
      for (std::size_t i = 0; i < output.Levels.size(); ++i) {
        const TLevelText& level = output.Levels[i];
        out << (i > 0 ? ", " : "") << "{\"caption\": " << JsonString(level.Caption)
            << ", \"ratio\": " << JsonString(level.Ratio) << ", \"text\": " << JsonString(level.Text) << '}';
      }
      out << "]}\n";
      break;
    }
    case Format::Long: {
      // A string and not the stream, because AppendLevelRows adds its rows to a string.
      std::string table = system::LevelsTableHeader() + '\n';
      system::AppendLevelRows(table, output.SetName, output.Levels, origin);
      out << table;
      break;
    }
  }
  return out.str();
}

std::vector<std::string> PivotFieldNames(TPivotKind kind) {
  std::vector<std::string> names;
  for (const TPivotLevel& level : PivotLevels(kind)) names.emplace_back(level.Name);
  return names;
}

// For CSV, `levels` must be in the order of PivotLevels(kind): the header comes from there and is
// matched to the values by position. The table and JSON take each name from the level itself.
std::string FormatPivots(TPivotKind kind, const std::vector<TPivotValue>& levels, Format format,
                         const system::TLevelsOrigin& origin) {
  std::ostringstream out;
  switch (format) {
    case Format::Table: {
      std::vector<std::pair<std::string, const std::string*>> rows;
      // The loop variable has to be a reference: the address of a copy's Text would dangle once
      // its turn is over.
      for (const TPivotValue& level : levels) rows.emplace_back(std::string(level.Name) + ":", &level.Text);
      WriteTable(out, rows);
      break;
    }
    case Format::Csv: {
      std::vector<std::string> values;
      for (const TPivotValue& level : levels) values.push_back(level.Text);
      out << system::CsvLine(PivotFieldNames(kind)) << '\n' << system::CsvLine(values) << '\n';
      break;
    }
    case Format::Json: {
      out << "{\"pivots\": " << JsonString(std::string(PivotKindName(kind))) << ", \"levels\": [";
      for (std::size_t i = 0; i < levels.size(); ++i) {
        const TPivotValue& level = levels[i];
        out << (i > 0 ? ", " : "") << "{\"name\": " << JsonString(std::string(level.Name))
            << ", \"formula\": " << JsonString(level.Formula) << ", \"value\": " << JsonString(level.Text) << '}';
      }
      out << "]}\n";
      break;
    }
    case Format::Long: {
      std::string table = system::LevelsTableHeader() + '\n';
      system::AppendPivotRows(table, kind, levels, origin);
      out << table;
      break;
    }
  }
  return out.str();
}

}  // namespace octaro::cli
