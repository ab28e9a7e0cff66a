#include "cli/csv.h"

namespace octaro::cli {

bool CsvReader::Next(CsvRecord& record) {
  record.Fields.assign(1, std::string());
  record.Problem.clear();
  if (in_.peek() == std::char_traits<char>::eof()) return false;

  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  State state = State::FieldStart;
  const auto problem = [&](const char* what) {
    if (record.Problem.empty()) record.Problem = what;
  };
  for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
    const char ch = static_cast<char>(c);
    if (state == State::Quoted) {
      if (ch == '"') state = State::QuoteInQuoted;
      else record.Fields.back() += ch;
      continue;
    }
    if (ch == '\n' || (ch == '\r' && in_.peek() == '\n')) {
      if (ch == '\r') in_.get();
      return true;
    }
    if (ch == ',') {
      record.Fields.emplace_back();
      state = State::FieldStart;
    } else if (ch == '"') {
      if (state == State::FieldStart) state = State::Quoted;
      else if (state == State::QuoteInQuoted) {
        record.Fields.back() += '"';
        state = State::Quoted;
      } else {
        problem("a quote inside an unquoted field");
        record.Fields.back() += ch;
      }
    } else {
      if (state == State::QuoteInQuoted) problem("text after a closing quote");
      state = State::Unquoted;
      record.Fields.back() += ch;
    }
  }
  if (state == State::Quoted) problem("a quoted field that is never closed");
  return true;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  quoted += '"';
  return quoted;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line;
}

}  // namespace octaro::cli
