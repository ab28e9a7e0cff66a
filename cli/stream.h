#pragma once
// Byte input and output whose every failure is an error carrying the
// system's reason: nothing read or written is lost without a word.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace octaro::cli {

class EReadFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EWriteFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSource {
 public:
  virtual ~TSource() = default;
  // Up to buffer.size() bytes; 0 only at the end. Throws EReadFailed.
  virtual std::size_t Read(std::span<char> buffer) = 0;
};

class TSink {
 public:
  virtual ~TSink() = default;
  // All of the bytes, or EWriteFailed.
  virtual void Write(std::string_view bytes) = 0;
  // Everything written so far has reached the file, or EWriteFailed.
  virtual void Flush() = 0;
};

// A file descriptor opened elsewhere (standard input), or a file opened by
// name. `name` is how messages call it. Bytes arrive as they are in the
// file, on Windows too (no text-mode translation).
class TFileSource : public TSource {
 public:
  TFileSource(int fd, std::string name);
  // Throws EReadFailed naming the reason (not found, permission denied).
  static TFileSource Open(const std::string& path);
  TFileSource(TFileSource&& other) noexcept;
  TFileSource& operator=(TFileSource&&) = delete;
  ~TFileSource() override;
  std::size_t Read(std::span<char> buffer) override;

 private:
  int fd_;
  std::string name_;
  bool owned_ = false;
};

// Buffered writes to a file descriptor; a failed write stops at once, so a
// closed pipe ends the work instead of feeding it. Bytes leave unchanged:
// line ends are "\n" on every system.
class TFileSink : public TSink {
 public:
  explicit TFileSink(int fd);
  void Write(std::string_view bytes) override;
  void Flush() override;
  // Flushes and closes the descriptor, so that a failure the system only
  // reports on closing is caught as well.
  void Close();

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  int fd_;
  std::string buffer_;
};

}  // namespace octaro::cli
