#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "calc/visible_text.h"
#include "system/file_text.h"

namespace octaro::system {

TFileText ReadFileText(const std::filesystem::path& file, std::size_t maxBytes) {
  // Not blocking: opening a FIFO would otherwise wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // A system's reason may come in the user's language and encoding.
  const auto cannotRead = [](int error) { return "cannot be read: " + VisibleText(std::strerror(error)); };
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {{}, cannotRead(errno), true};
  }
  TFileText text{{}, {}, true};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    text.Problem = "is not a regular file";
  } else {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        text = {{}, cannotRead(errno), true};
        break;
      }
      if (got == 0) break;
      text.Text.append(buffer, static_cast<std::size_t>(got));
      if (text.Text.size() > maxBytes) {
        text = {{}, LargerThanText(maxBytes), true};
        break;
      }
    }
  }
  ::close(fd);
  return text;
}

}  // namespace octaro::system
