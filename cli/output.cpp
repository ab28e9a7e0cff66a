/*
 * Turns a calculation's working values into text along two paths. For a single calculation,
 * WriteSetOutput first gathers captions, ratios and result texts, and FormatResult then lays them
 * out as a table, CSV or JSON without going back to the numbers. A batch row skips that structure:
 * AppendResultRecord writes straight onto the end of the caller's string. ResultFieldNames yields
 * names in the same order as that record, range first and then the levels.
 */
#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "calc/price_text.h"
#include "system/csv.h"
#include "system/instruments.h"

namespace octaro::cli {

namespace {

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char ch : text) {
    // Where char is signed, a byte such as 0xC3 would compare as negative and be escaped like a
    // control character; the cast prevents that.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      json += '\\';
      json += ch;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += ch;
    }
  }
  return json + "\"";
}

}  // namespace

TSetOutput WriteSetOutput(const TLevelSet& set, const TWorking& range, std::span<const TWorking> levels,
                          const TPrecision& precision, char separator) {
  TSetOutput output{set.Name, ResultText(range, precision, separator), {}};
  // Pairs by index, so set.Ratios must hold at least as many entries as levels, in the same order.
  for (std::size_t i = 0; i < levels.size(); ++i)
    output.Levels.push_back({RatioCaption(set.Ratios[i], separator), WithSeparator(set.Ratios[i].Text, separator),
                             ResultText(levels[i], precision, separator)});
  return output;
}

std::vector<std::string> ResultFieldNames(const TLevelSet& set, char separator) {
  std::vector<std::string> names{std::string(CaptionName(kRangeCaption))};
  for (const TRatio& ratio : set.Ratios) names.push_back(RatioCaption(ratio, separator));
  return names;
}

// Without vectors of texts: the batch writes one such record per row. A
// result text is digits, signs, E and the separator, so it needs quotes only
// where the separator would.
void AppendResultRecord(std::string& record, const TWorking& range, std::span<const TWorking> levels,
                        const TPrecision& precision, char separator) {
  const bool plain = system::CsvField(std::string_view(&separator, 1)).size() == 1;
  const auto* decimals = std::get_if<TDecimals>(&precision);
  if (plain && decimals != nullptr) {  // written in place, into room made once
    const std::size_t start = record.size();
    // Room for each value at its longest plus a comma: two levels make three such slots. What the
    // record already held before start is kept, and the final resize cuts off the unused tail.
    record.resize(start + (1 + levels.size()) * (kMaxResultTextLength + 1));
    char* out = WriteResultText(record.data() + start, range, decimals->Count, separator);
    for (const TWorking& level : levels) {
      *out++ = ',';
      out = WriteResultText(out, level, decimals->Count, separator);
    }
    record.resize(static_cast<std::size_t>(out - record.data()));
    return;
  }
  // Reached when the precision is not TDecimals or the separator itself needs quoting.
  const auto append = [&](const TWorking& value) {
    if (plain) AppendResultText(record, value, precision, separator);
    else system::AppendCsvField(record, ResultText(value, precision, separator));
  };
  append(range);
  for (const TWorking& level : levels) {
    record += ',';
    append(level);
  }
}

std::string FormatResult(const TSetOutput& output, Format format) {
  std::ostringstream out;
  switch (format) {
    case Format::Table: {
      // Captions with their colon, in a column as wide as the longest needs.
      std::vector<std::pair<std::string, const std::string*>> rows{{kRangeCaption, &output.RangeText}};
      for (const TLevelText& level : output.Levels) rows.emplace_back(level.Caption + ":", &level.Text);
      std::size_t width = 14;
      // Counted in characters, not bytes, so that captions outside ASCII still line up. A longest
      // caption of 15 characters gives a width of 17; with 12 or fewer the minimum of 14 stands.
      for (const auto& row : rows) width = std::max(width, system::CharacterCount(row.first) + 2);
      for (const auto& [caption, text] : rows)
        out << caption << std::string(width - system::CharacterCount(caption), ' ') << *text << '\n';
      break;
    }
    case Format::Csv: {
      std::vector<std::string> header{std::string(CaptionName(kRangeCaption))}, values{output.RangeText};
      for (const TLevelText& level : output.Levels) {
        header.push_back(level.Caption);
        values.push_back(level.Text);
      }
      out << system::CsvLine(header) << '\n' << system::CsvLine(values) << '\n';
      break;
    }
    case Format::Json: {
      // Results and ratios go out as JSON strings, not numbers, because they carry the separator
      // in force, which may be a comma.
      out << "{\"range\": " << JsonString(output.RangeText) << ", \"set\": " << JsonString(output.SetName)
          << ", \"levels\": [";
      for (std::size_t i = 0; i < output.Levels.size(); ++i) {
        const TLevelText& level = output.Levels[i];
        out << (i > 0 ? ", " : "") << "{\"caption\": " << JsonString(level.Caption)
            << ", \"ratio\": " << JsonString(level.Ratio) << ", \"text\": " << JsonString(level.Text) << '}';
      }
      out << "]}\n";
      break;
    }
  }
  return out.str();
}

}  // namespace octaro::cli
