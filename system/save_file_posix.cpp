#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "calc/visible_text.h"
#include "system/save_file.h"

namespace octaro::system {

namespace {

namespace fs = std::filesystem;

// The reasons a user can act on said in words; any other as the system
// says it (in the user's language and encoding, so shown as visible text).
std::string Reason(int error) {
  switch (error) {
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EROFS:
      return "its file system is read-only";
    default:
      return VisibleText(std::strerror(error));
  }
}

// The file a chain of symbolic links ends at (`path` itself where it is
// none); a link's relative target is taken from the link's folder. The end
// need not exist: a dangling link makes its target.
std::optional<fs::path> LinkTarget(fs::path path, std::string& fault) {
  // As many as the system follows itself.
  for (int links = 0; links < 40; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) {
      fault = "the link to it cannot be read: " + Reason(error.value());
      return std::nullopt;
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  fault = Reason(ELOOP);
  return std::nullopt;
}

// Why a file that is there may not be replaced; empty when it may.
std::string Refusal(const fs::path& file, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (S_ISFIFO(status.st_mode)) return "it is a named pipe (FIFO), not a regular file";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a regular file";
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "it is read-only";
  if (::access(file.c_str(), W_OK) != 0) return "it cannot be written: " + Reason(errno);
  return {};
}

// A name beside `file` that nothing has yet, opened: the new text goes
// there first.
int OpenBeside(const fs::path& file, mode_t mode, fs::path& made) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    made = file;
    made += suffix;
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of the text, however the system splits it.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string SaveFile(const fs::path& path, std::string_view text, const fs::path& like) {
  std::string fault;
  const std::optional<fs::path> target = LinkTarget(path, fault);
  if (!target) return fault;
  struct stat status {};
  std::optional<struct stat> model;
  if (::stat(target->c_str(), &status) == 0) {
    if (std::string refusal = Refusal(*target, status); !refusal.empty()) return refusal;
    model = status;
  } else if (errno != ENOENT) {
    return Reason(errno);
  } else if (!like.empty() && ::stat(like.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    model = status;
  }

  // Private until its mode is set; a new file of its own takes the usual
  // mode (the process's umask applies).
  fs::path written;
  const int fd = OpenBeside(*target, model ? S_IRUSR | S_IWUSR : 0666, written);
  if (fd < 0) return errno == ENOENT ? "its folder is not there" : "no file can be made beside it: " + Reason(errno);
  const auto failed = [&](const std::string& why) {
    const int error = errno;
    ::close(fd);
    ::unlink(written.c_str());
    return why + Reason(error);
  };
  // The owner first: changing it may clear the mode's set-user-ID bits.
  if (model && ::fchown(fd, model->st_uid, model->st_gid) != 0) return failed("its owner cannot be kept: ");
  if (model && ::fchmod(fd, model->st_mode & 07777) != 0) return failed("its mode cannot be kept: ");
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) return failed("");
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(written.c_str());
    return Reason(error);
  }
  if (::rename(written.c_str(), target->c_str()) != 0) {
    const int error = errno;
    ::unlink(written.c_str());
    return "it cannot be put in place: " + Reason(error);
  }
  // The rename itself on the disk. The file is in place whatever this
  // gives: some file systems cannot flush a folder.
  if (const int folder = ::open(target->parent_path().empty() ? "." : target->parent_path().c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace octaro::system
