#include "cli/output.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "calc/price_text.h"
#include "cli/csv.h"

namespace octaro::cli {

namespace {

std::string Trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string WithoutColon(std::string caption) {
  if (!caption.empty() && caption.back() == ':') caption.pop_back();
  return caption;
}

std::vector<std::string> Captions() {
  std::vector<std::string> captions{kRangeCaption};
  for (const TLevel& level : kLevels) captions.emplace_back(level.Caption);
  return captions;
}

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

std::function<std::string(const TWorking&)> ResultText(int decimals, const std::optional<TTick>& tick, char separator) {
  if (tick) return [tick = *tick, separator](const TWorking& value) { return FormatTickText(value, tick, separator); };
  return [decimals, separator](const TWorking& value) { return FormatResultText(value, decimals, separator); };
}

std::vector<std::string> ResultValues(const TRangeOutput& output) {
  std::vector<std::string> values{Trimmed(output.RangeText)};
  for (const std::string& text : output.LevelTexts) values.push_back(Trimmed(text));
  return values;
}

std::string FormatResult(const TRangeOutput& output, Format format) {
  std::ostringstream out;
  const std::vector<std::string> captions = Captions();
  const std::vector<std::string> values = ResultValues(output);
  switch (format) {
    case Format::Table: {
      for (std::size_t i = 0; i < captions.size(); ++i)
        out << std::left << std::setw(14) << captions[i] << values[i] << '\n';
      break;
    }
    case Format::Csv: {
      std::vector<std::string> header;
      for (const std::string& caption : captions) header.push_back(WithoutColon(caption));
      out << CsvLine(header) << '\n' << CsvLine(values) << '\n';
      break;
    }
    case Format::Json: {
      out << "{\"range\": " << JsonString(values[0]) << ", \"levels\": [";
      for (std::size_t i = 1; i < values.size(); ++i) {
        out << (i > 1 ? ", " : "") << "{\"caption\": " << JsonString(WithoutColon(captions[i]))
            << ", \"text\": " << JsonString(values[i]) << '}';
      }
      out << "]}\n";
      break;
    }
  }
  return out.str();
}

}  // namespace octaro::cli
