#include "cli/stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <io.h>

#include <optional>

#include "system/utf16_windows.h"
#endif

#include "calc/visible_text.h"

namespace octaro::cli {

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string CannotRead(const std::string& name, int error) { return "cannot read " + name + ": " + Reason(error); }

#ifdef _WIN32
// The C runtime would otherwise turn "\r\n" into "\n" and stop at Ctrl+Z.
void KeepBytes(int fd) { _setmode(fd, _O_BINARY); }

// Names are UTF-8 (see command_line.h); the system takes them as UTF-16.
int OpenForReading(const std::string& path) {
  const std::optional<std::wstring> wide = system::Utf16(path);
  if (!wide) {
    errno = ENOENT;
    return -1;
  }
  return _wopen(wide->c_str(), _O_RDONLY | _O_BINARY);
}
#else
void KeepBytes(int) {}

int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
#endif

// One call moves at most this much: Windows counts in unsigned int.
constexpr std::size_t kMaxTransfer = INT_MAX;

}  // namespace

TFileSource::TFileSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) { KeepBytes(fd_); }

TFileSink::TFileSink(int fd) : fd_(fd) { KeepBytes(fd_); }

TFileSource TFileSource::Open(const std::string& path) {
  const std::string name = VisiblePath(path);
  const int fd = OpenForReading(path);
  if (fd < 0) throw EReadFailed(CannotRead(name, errno));
  TFileSource source(fd, name);
  source.owned_ = true;
  return source;
}

TFileSource::TFileSource(TFileSource&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)), owned_(std::exchange(other.owned_, false)) {}

TFileSource::~TFileSource() {
  if (owned_) ::close(fd_);
}

std::size_t TFileSource::Read(std::span<char> buffer) {
  for (;;) {
    const auto got = ::read(fd_, buffer.data(), static_cast<unsigned>(std::min(buffer.size(), kMaxTransfer)));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw EReadFailed(CannotRead(name_, errno));
  }
}

void TFileSink::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void TFileSink::Flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const auto put = ::write(fd_, rest.data(), static_cast<unsigned>(std::min(rest.size(), kMaxTransfer)));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw EWriteFailed("cannot write the output: " + Reason(errno));
    rest.remove_prefix(static_cast<std::size_t>(put));
  }
  buffer_.clear();
}

void TFileSink::Close() {
  Flush();
  // EBADF: it was never open, and nothing was written to it, or the write
  // above would have failed.
  if (::close(fd_) != 0 && errno != EINTR && errno != EBADF)
    throw EWriteFailed("cannot write the output: " + Reason(errno));
}

}  // namespace octaro::cli
