#include "cli/output.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "calc/price_text.h"
#include "system/csv.h"

namespace octaro::cli {

namespace {

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char ch : text) {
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

std::vector<std::string> ResultValues(const TRangeOutput& output) {
  std::vector<std::string> values{output.RangeText};
  values.insert(values.end(), output.LevelTexts.begin(), output.LevelTexts.end());
  return values;
}

// Without the vectors of the two above: the batch writes one such record per
// row. A result text is digits, signs, E and the separator, so it needs
// quotes only where the separator would.
void AppendResultRecord(std::string& record, const TRangeValues& values, const TPrecision& precision, char separator) {
  const bool plain = system::CsvField(std::string_view(&separator, 1)).size() == 1;
  const auto* decimals = std::get_if<TDecimals>(&precision);
  if (plain && decimals != nullptr) {  // the whole record written into one buffer, and copied once
    char buffer[(1 + kLevelCount) * (kMaxResultTextLength + 1)];
    char* out = WriteResultText(buffer, values.Range, decimals->Count, separator);
    for (const TWorking& level : values.Levels) {
      *out++ = ',';
      out = WriteResultText(out, level, decimals->Count, separator);
    }
    record.append(buffer, static_cast<std::size_t>(out - buffer));
    return;
  }
  const auto append = [&](const TWorking& value) {
    if (plain) AppendResultText(record, value, precision, separator);
    else system::AppendCsvField(record, ResultText(value, precision, separator));
  };
  append(values.Range);
  for (const TWorking& level : values.Levels) {
    record += ',';
    append(level);
  }
}

std::string FormatResult(const TRangeOutput& output, Format format) {
  std::ostringstream out;
  const std::vector<std::string> captions(kResultCaptions.begin(), kResultCaptions.end());
  const std::vector<std::string> values = ResultValues(output);
  switch (format) {
    case Format::Table: {
      for (std::size_t i = 0; i < captions.size(); ++i)
        out << std::left << std::setw(14) << captions[i] << values[i] << '\n';
      break;
    }
    case Format::Csv: {
      std::vector<std::string> header;
      for (const std::string& caption : captions) header.emplace_back(CaptionName(caption));
      out << system::CsvLine(header) << '\n' << system::CsvLine(values) << '\n';
      break;
    }
    case Format::Json: {
      out << "{\"range\": " << JsonString(values[0]) << ", \"levels\": [";
      for (std::size_t i = 1; i < values.size(); ++i) {
        out << (i > 1 ? ", " : "") << "{\"caption\": " << JsonString(std::string(CaptionName(captions[i])))
            << ", \"text\": " << JsonString(values[i]) << '}';
      }
      out << "]}\n";
      break;
    }
  }
  return out.str();
}

}  // namespace octaro::cli
