// Any bytes, read with a small line limit so that short inputs reach long
// lines: the batch writes exactly one row per line that is neither blank nor
// the header, never spans lines, and what it writes for one line is bounded
// by the limit.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "cli/batch.h"
#include "fuzz/invariants.h"
#include "system/ascii.h"
#include "tests/support/memory_streams.h"

namespace {

// Escapes take at most four characters a byte and CSV quoting doubles that;
// the rest of a row is a short message.
std::size_t RowBound(std::size_t lineLimit) { return 8 * lineLimit + 512; }

class TRowCounter : public octaro::cli::TSink {
 public:
  explicit TRowCounter(std::size_t lineLimit) : lineLimit_(lineLimit) {}
  void Write(std::string_view bytes) override {
    octaro::fuzz::Require(!bytes.empty() && bytes.back() == '\n', "a write that is not whole rows", std::string(bytes));
    octaro::fuzz::Require(bytes.size() <= RowBound(lineLimit_), "a row past its bound", std::string(bytes));
    Rows += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  void Flush() override {}
  std::size_t Rows = 0;

 private:
  std::size_t lineLimit_;
};

// Whether a first line names the fields: five or six of them, each plain or
// wholly quoted, blanks and tabs around the name, in any case.
bool NamesTheFields(const std::string& line) {
  constexpr std::string_view kNames[] = {"high", "low", "start", "direction", "decimals", "tick"};
  std::size_t count = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = std::min(line.find(',', from), line.size());
    std::string field = line.substr(from, comma - from);
    const std::size_t quotes = static_cast<std::size_t>(std::count(field.begin(), field.end(), '"'));
    const bool quoted = quotes == 2 && field.size() >= 2 && field.front() == '"' && field.back() == '"';
    if (quotes != 0 && !quoted) return false;
    if (quoted) field = field.substr(1, field.size() - 2);
    field.erase(0, std::min(field.find_first_not_of(" \t"), field.size()));
    field.erase(field.find_last_not_of(" \t") + 1);
    if (count == std::size(kNames) || octaro::system::AsciiLower(field) != kNames[count++]) return false;
    if (comma == line.size()) break;
    from = comma + 1;
  }
  return count >= 5;
}

// Lines that must give a row, counted byte by byte without the reader.
std::size_t ExpectedRows(std::string_view input, std::size_t lineLimit) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::size_t bomLeft = input.starts_with(kBom) ? kBom.size() : 0;
  std::size_t rows = 0, number = 0, length = 0;
  bool blank = true, afterCr = false;
  std::string first;  // the first line, as far as a header goes
  const auto endLine = [&] {
    ++number;
    const bool header = number == 1 && length <= lineLimit && NamesTheFields(first);
    if (!blank && !header) ++rows;
    blank = true;
    length = 0;
  };
  for (const char c : input) {
    if (std::exchange(afterCr, false) && c == '\n') continue;
    if (c == '\n' || c == '\r') {
      afterCr = c == '\r';
      endLine();
      continue;
    }
    ++length;  // the mark counts against the limit like any byte
    if (bomLeft > 0) {
      --bomLeft;
      continue;
    }
    if (number == 0) first += c;
    if (c != ' ' && c != '\t') blank = false;
    if (length > lineLimit) blank = false;
  }
  if (length > 0) endLine();
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t lineLimit = 3 + data[0] % 61;  // room for the mark and a little more
  const std::size_t chunk = 1 + data[1];
  const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
  octaro::cli::TStringSource in(input, chunk);
  TRowCounter out(lineLimit);
  octaro::cli::RunBatch(in, out, {'.', false, lineLimit});
  const std::size_t expected = ExpectedRows(input, lineLimit);
  octaro::fuzz::Require(out.Rows == expected, "rows out differ from the lines in",
                        std::to_string(out.Rows) + " != " + std::to_string(expected));
  return 0;
}
