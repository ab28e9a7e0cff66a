#include "cli/stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "calc/visible_text.h"

namespace octaro::cli {

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string CannotRead(const std::string& name, int error) {
  return "cannot read " + name + ": " + Reason(error);
}

}  // namespace

TFileSource TFileSource::Open(const std::string& path) {
  const std::string name = VisibleText(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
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
    const ssize_t put = ::write(fd_, rest.data(), rest.size());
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
