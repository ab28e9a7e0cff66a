#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/console.h"

namespace octaro {

std::optional<std::string> WriteToUser(TStream stream, const std::string& text) {
  std::FILE* file = stream == TStream::Output ? stdout : stderr;
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
  if (written) return std::nullopt;
  return errno != 0 ? std::strerror(errno) : "the write failed";
}

}  // namespace octaro
