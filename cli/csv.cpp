#include "cli/csv.h"

#include <algorithm>
#include <utility>

namespace octaro::cli {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool TLineReader::Fill() {
  position_ = 0;
  end_ = source_.Read(buffer_);
  return end_ > 0;
}

bool TLineReader::Next(TLine& line) {
  line.Text.clear();
  line.TooLong = false;
  bool any = false;  // a line exists once any of it, even its end, is read
  for (;;) {
    if (position_ == end_ && !Fill()) break;
    if (std::exchange(afterCr_, false) && buffer_[position_] == '\n' && ++position_ == end_) continue;
    const char* const start = buffer_.data() + position_;
    const char* const stop = buffer_.data() + end_;
    const char* const lineEnd = std::find_if(start, stop, [](char c) { return c == '\n' || c == '\r'; });
    const auto length = static_cast<std::size_t>(lineEnd - start);
    const bool ended = lineEnd != stop;
    if (ended) afterCr_ = *lineEnd == '\r';
    if (skipping_) {
      position_ += length + (ended ? 1 : 0);
      skipping_ = !ended;
      continue;
    }
    any = true;
    const std::size_t room = limit_ - line.Text.size();
    if (length > room) {
      line.Text.append(start, room);
      line.TooLong = true;
      position_ += room;
      afterCr_ = false;
      skipping_ = true;
      break;
    }
    line.Text.append(start, length);
    position_ += length + (ended ? 1 : 0);
    if (ended) break;
  }
  if (!any) return false;
  line.Number = ++number_;
  if (line.Number == 1 && line.Text.starts_with(kByteOrderMark)) line.Text.erase(0, kByteOrderMark.size());
  return true;
}

CsvRecord ParseCsvLine(std::string_view line, std::size_t keep) {
  CsvRecord record;
  ParseCsvLine(line, keep, record);
  return record;
}

void ParseCsvLine(std::string_view line, std::size_t keep, CsvRecord& record) {
  // The record's own room is reused: the batch parses a line per row.
  std::vector<std::string>& fields = record.Fields;
  record.FieldCount = 0;
  record.Problem.clear();
  std::size_t kept = 0;
  std::string field;
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
  State state = State::FieldStart;
  const auto problem = [&](const char* what) {
    if (record.Problem.empty()) record.Problem = what;
  };
  const auto endField = [&] {
    if (record.FieldCount++ < keep) {
      if (kept < fields.size()) fields[kept].swap(field);
      else fields.push_back(std::move(field));
      ++kept;
    }
    field.clear();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if ((state == State::FieldStart || state == State::Unquoted) && ch != ',' && ch != '"') {
      // A run of plain characters, taken at once.
      const char* const run = line.data() + i;
      const char* const end = std::find_if(run, line.data() + line.size(), [](char c) { return c == ',' || c == '"'; });
      const auto length = static_cast<std::size_t>(end - run);
      field.append(run, length);
      state = State::Unquoted;
      i += length - 1;
    } else if (state == State::Quoted) {
      if (ch == '"') state = State::QuoteInQuoted;
      else field += ch;
    } else if (ch == ',') {
      endField();
      state = State::FieldStart;
    } else if (ch == '"') {
      if (state == State::FieldStart) {
        state = State::Quoted;
      } else if (state == State::QuoteInQuoted) {
        field += '"';
        state = State::Quoted;
      } else {
        problem("a quote inside an unquoted field");
        field += ch;
      }
    } else {
      if (state == State::QuoteInQuoted) problem("text after a closing quote");
      state = State::Unquoted;
      field += ch;
    }
  }
  if (state == State::Quoted) problem("a quoted field that is not closed on its line");
  endField();
  fields.resize(kept);
}

}  // namespace octaro::cli
