#pragma once
// A calculation's texts (the range's, then each level's), written in place
// back to back in one buffer with a delimiter between them: a batch row is
// the buffer itself, and a window reads each text by its place. The first
// kilobyte is held inline, so that a calculation's texts take no allocation;
// the buffer keeps its room from one calculation to the next.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace octaro {

class TResultTexts {
 public:
  // More than any calculation makes: the range and 64 levels.
  static constexpr std::size_t kMaxTexts = 128;

  explicit TResultTexts(char delimiter = ',') : delimiter_(delimiter) {}
  TResultTexts(const TResultTexts&) = delete;
  TResultTexts& operator=(const TResultTexts&) = delete;

  void Clear() {
    used_ = 0;
    count_ = 0;
  }
  // Room for the next text, `most` characters at least; Commit says where it
  // ends.
  char* Room(std::size_t most) {
    if (count_ == kMaxTexts) throw std::length_error("more texts than a calculation makes");
    const std::size_t start = used_ + (count_ == 0 ? 0 : 1);
    if (start + most > Capacity()) {
      if (heap_.empty()) heap_.assign(inline_.data(), used_);
      heap_.resize(2 * (start + most));
    }
    char* const data = Data();
    if (count_ > 0) data[used_] = delimiter_;
    return data + start;
  }
  void Commit(const char* end) {
    used_ = static_cast<std::size_t>(end - Data());
    ends_[count_++] = used_;
  }
  // A text made elsewhere (not in this buffer).
  void Add(std::string_view text) {
    char* const out = Room(text.size());
    Commit(out + text.copy(out, text.size()));
  }

  std::size_t Count() const { return count_; }
  std::string_view operator[](std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends_[i - 1] + 1;
    return std::string_view(Data() + start, ends_[i] - start);
  }
  // Every text, with the delimiter between them.
  std::string_view Joined() const { return std::string_view(Data(), used_); }

 private:
  char* Data() { return heap_.empty() ? inline_.data() : heap_.data(); }
  const char* Data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  std::size_t Capacity() const { return heap_.empty() ? inline_.size() : heap_.size(); }

  char delimiter_;
  std::array<char, 1024> inline_;
  std::string heap_;  // once the texts outgrow inline_
  std::size_t used_ = 0;
  std::array<std::size_t, kMaxTexts> ends_;  // where each text ends
  std::size_t count_ = 0;
};

}  // namespace octaro
