#pragma once
// Files the process writes held to a size, as on a full disk, for root too:
// a write past the limit fails ("File too large") rather than ending the
// process. Only where the system has such a limit.
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <stdexcept>

namespace octaro::test {

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(std::uint64_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) throw std::runtime_error("getrlimit failed");
    const rlimit held{bytes, before_.rlim_max};
    if (::setrlimit(RLIMIT_FSIZE, &held) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  void (*signal_)(int);
  rlimit before_{};
};

}  // namespace octaro::test
#endif
