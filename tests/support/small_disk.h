#pragma once
// A disk of a few kilobytes of its own, to fill: a tmpfs mounted on a
// folder for the helper's life, where the process may mount one (root, as
// in CI). Elsewhere there is none, and Why() says why, for the test to skip.
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace octaro::test {

class TSmallDisk {
 public:
  // `folder` is made, and must not be there yet.
  TSmallDisk(std::filesystem::path folder, std::size_t kibibytes) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0755";
    if (::mount("octaro-test", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
    else why_ = std::string("no tmpfs can be mounted here: ") + std::strerror(errno);
  }
  ~TSmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Fills the disk with a file of its own until `left` bytes are free (to
  // the disk's block).
  bool FillLeaving(std::size_t left) const {
    struct statvfs disk {};
    if (::statvfs(folder_.c_str(), &disk) != 0) return false;
    const std::size_t free = disk.f_bavail * disk.f_frsize;
    if (free < left) return false;
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    filler << std::string(free - left, 'f');
    filler.close();
    return static_cast<bool>(filler) && ::statvfs(folder_.c_str(), &disk) == 0 && disk.f_bavail * disk.f_frsize <= left;
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace octaro::test
#endif
