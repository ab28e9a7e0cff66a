// Any bytes, repeated to make long lines cheaply: the batch writes exactly
// one row per line that is neither blank nor the header, never spans lines,
// and keeps what it holds of one line within its bound.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "cli/batch.h"
#include "fuzz/invariants.h"

namespace {

// The body `repeats` times over, handed out in reads of `chunk` bytes.
class TRepeatSource : public octaro::cli::TSource {
 public:
  TRepeatSource(std::string_view body, std::size_t repeats, std::size_t chunk)
      : body_(body), left_(body.empty() ? 0 : repeats), chunk_(chunk) {}
  std::size_t Read(std::span<char> buffer) override {
    if (left_ == 0) return 0;
    const std::size_t n = std::min({buffer.size(), chunk_, body_.size() - position_});
    std::memcpy(buffer.data(), body_.data() + position_, n);
    position_ += n;
    if (position_ == body_.size()) {
      position_ = 0;
      --left_;
    }
    return n;
  }

 private:
  std::string_view body_;
  std::size_t left_;
  std::size_t chunk_;
  std::size_t position_ = 0;
};

class TRowCounter : public octaro::cli::TSink {
 public:
  void Write(std::string_view bytes) override {
    octaro::fuzz::Require(!bytes.empty() && bytes.back() == '\n', "a write that is not whole rows", std::string(bytes));
    octaro::fuzz::Require(bytes.size() <= 8 * octaro::cli::kMaxLineBytes, "a row past its bound", "");
    Rows += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  void Flush() override {}
  std::size_t Rows = 0;
};

// Lines that must give a row, counted byte by byte without the reader.
std::size_t ExpectedRows(std::string_view body, std::size_t repeats) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::size_t bomLeft = body.starts_with(kBom) ? kBom.size() : 0;  // skipped once, at the very start
  std::size_t rows = 0, number = 0, length = 0;
  bool blank = true, afterCr = false;
  std::string first;  // the first line, as far as a header goes
  const auto endLine = [&] {
    ++number;
    for (char& c : first)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool header = number == 1 && first == "high,low,start,direction,decimals";
    if (!blank && !header) ++rows;
    blank = true;
    length = 0;
  };
  for (std::size_t r = 0; r < repeats; ++r) {
    for (const char c : body) {
      if (std::exchange(afterCr, false) && c == '\n') continue;
      if (c == '\n' || c == '\r') {
        afterCr = c == '\r';
        endLine();
        continue;
      }
      ++length;  // the mark counts against the bound like any byte
      if (bomLeft > 0) {
        --bomLeft;
        continue;
      }
      if (number == 0 && first.size() < 64) first += c;
      if (c != ' ' && c != '\t') blank = false;
      if (length > octaro::cli::kMaxLineBytes) blank = false;
    }
  }
  if (length > 0) endLine();
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t repeats = data[0] < 0xF0 ? 1 : std::size_t{1} << (data[0] - 0xF0 + 6);  // up to 2^21
  const std::size_t chunk = 1 + data[1];
  const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
  TRepeatSource in(body, repeats, chunk);
  TRowCounter out;
  octaro::cli::RunBatch(in, out, '.');
  const std::size_t expected = ExpectedRows(body, repeats);
  octaro::fuzz::Require(out.Rows == expected, "rows out differ from the lines in",
                        std::to_string(out.Rows) + " != " + std::to_string(expected));
  return 0;
}
