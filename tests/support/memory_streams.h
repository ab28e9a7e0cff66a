#pragma once
// In-memory byte streams for the batch: input handed out in small pieces, as
// a pipe does, and output that can be made to fail.
#include <algorithm>
#include <cstring>
#include <string>

#include "cli/stream.h"

namespace octaro::cli {

class TStringSource : public TSource {
 public:
  // Reads give at most `chunk` bytes; read number `failAfter` + 1 fails.
  TStringSource(std::string text, std::size_t chunk, std::size_t failAfter = SIZE_MAX)
      : text_(std::move(text)), chunk_(chunk), failAfter_(failAfter) {}
  std::size_t Read(std::span<char> buffer) override {
    if (reads_++ == failAfter_) throw EReadFailed("cannot read the test input: Input/output error");
    const std::size_t n = std::min({buffer.size(), chunk_, text_.size() - position_});
    std::memcpy(buffer.data(), text_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t failAfter_;
  std::size_t position_ = 0;
  std::size_t reads_ = 0;
};

class TStringSink : public TSink {
 public:
  // Writes after the first `capacity` fail, as on a full disk.
  explicit TStringSink(std::size_t capacity = SIZE_MAX) : capacity_(capacity) {}
  void Write(std::string_view bytes) override {
    if (Writes == capacity_) throw EWriteFailed("cannot write the output: No space left on device");
    ++Writes;
    Text.append(bytes);
  }
  void Flush() override { FlushedBytes = Text.size(); }

  std::string Text;
  std::size_t Writes = 0;
  std::size_t FlushedBytes = 0;  // how much of Text had been flushed

 private:
  std::size_t capacity_;
};

}  // namespace octaro::cli
