// Saving as a careful editor saves: the text whole or not at all, through
// a symbolic link to its target, with the file's mode and owner, never in
// the place of what is not a regular file or of a read-only one, and a
// failure said as what it is.
#include "system/save_file.h"

#include <gtest/gtest.h>

#include "tests/support/file_contents.h"

#include <fstream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tests/support/small_disk.h"
#else
#include <windows.h>
#endif

namespace octaro::system {
namespace {

namespace fs = std::filesystem;

using test::Contents;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  ASSERT_TRUE(out) << file;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("octaro-save-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

const std::string kOld = "what was there\n";
const std::string kNew = "[General]\nactive=ES\n";

TEST_F(SaveFileTest, WritesANewFileAndReplacesAnOldOneWhole) {
  const fs::path file = folder_ / "levels.csv";
  ASSERT_EQ(SaveFile(file, kNew), "");
  EXPECT_EQ(Contents(file), kNew);
  Write(file, std::string(10000, 'x'));
  ASSERT_EQ(SaveFile(file, kOld), "");
  EXPECT_EQ(Contents(file), kOld);
  ASSERT_EQ(SaveFile(file, ""), "");
  EXPECT_EQ(Contents(file), "");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"levels.csv"});
}

// What may not be replaced is named, and left as it was, with nothing
// beside it.
TEST_F(SaveFileTest, RefusesWhatIsNoRegularFileOrIsReadOnly) {
  const fs::path file = folder_ / "levels.csv";
  std::vector<std::pair<std::string, std::string>> cases{
      {"a folder", "it is a folder"}, {"read-only", "it is read-only"}, {"no folder", "its folder is not there"}};
#ifndef _WIN32
  cases.insert(cases.end(), {{"a FIFO", "it is a named pipe (FIFO), not a regular file"},
                             {"a device", "it is a device, not a regular file"},
                             {"a loop of links", "Too many levels of symbolic links"}});
#endif
  for (const auto& [what, reason] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::path saved = file;
    if (what == "a folder") fs::create_directories(file / "inside");
    if (what == "read-only") {
      Write(file, kOld);
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#ifdef _WIN32
      ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
#endif
    }
    if (what == "no folder") saved = folder_ / "gone" / "levels.csv";
#ifndef _WIN32
    if (what == "a FIFO") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    }
    if (what == "a device") {
      // A twin of /dev/null: as root, this is what was destroyed before.
      if (::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        std::cout << "skipped: no device can be made here (not root)\n";
        continue;
      }
    }
    if (what == "a loop of links") {
      fs::create_symlink("other.csv", file);
      fs::create_symlink("levels.csv", folder_ / "other.csv");
    }
#endif
    const fs::file_type type = fs::symlink_status(file).type();
    const std::vector<std::string> before = Names(folder_);
    EXPECT_EQ(SaveFile(saved, kNew), reason);
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    EXPECT_EQ(Names(folder_), before);
    if (what == "read-only") {
      EXPECT_EQ(Contents(file), kOld);
#ifdef _WIN32
      SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
      fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

#ifndef _WIN32
class TUmask {
 public:
  explicit TUmask(mode_t mask) : before_(::umask(mask)) {}
  ~TUmask() { ::umask(before_); }

 private:
  mode_t before_;
};

struct stat Status(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status;
}

// The file keeps what it was: its mode and owner, and a link stays a link
// to it, its target written, wherever the chain of links ends.
TEST_F(SaveFileTest, KeepsTheModeTheOwnerAndTheLinks) {
  const TUmask mask(022);
  const fs::path file = folder_ / "octaro.ini";
  ASSERT_EQ(SaveFile(file, kNew), "");
  EXPECT_EQ(Status(file).st_mode & 07777, 0644u);

  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
  }
  ASSERT_EQ(SaveFile(file, kOld), "");
  EXPECT_EQ(Contents(file), kOld);
  EXPECT_EQ(Status(file).st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(std::make_pair(Status(file).st_uid, Status(file).st_gid), std::make_pair(4321u, 8765u));
  }

  // A copy kept beside a private file is as private.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_EQ(SaveFile(folder_ / "octaro.ini.bak", kOld, file), "");
  EXPECT_EQ(Status(folder_ / "octaro.ini.bak").st_mode & 07777, 0600u);

  // Dotfiles: ~/.config/octaro/octaro.ini -> ../dotfiles/octaro.ini, a
  // relative link to an absolute one.
  fs::create_directories(folder_ / "dotfiles");
  fs::create_directories(folder_ / "config");
  const fs::path kept = folder_ / "dotfiles" / "octaro.ini";
  Write(kept, kOld);
  ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
  fs::create_symlink(kept, folder_ / "dotfiles" / "current");
  const fs::path link = folder_ / "config" / "octaro.ini";
  fs::create_symlink("../dotfiles/current", link);
  ASSERT_EQ(SaveFile(link, kNew), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(folder_ / "dotfiles" / "current"));
  EXPECT_EQ(Contents(kept), kNew);
  EXPECT_EQ(Status(kept).st_mode & 07777, 0604u);
  EXPECT_EQ(Names(folder_ / "config"), std::vector<std::string>{"octaro.ini"});
  EXPECT_EQ(Names(folder_ / "dotfiles"), (std::vector<std::string>{"current", "octaro.ini"}));

  // A dangling link makes its target.
  fs::remove(kept);
  ASSERT_EQ(SaveFile(link, kOld), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(kept), kOld);
}

// A disk that fills up while the file is written, a little room left or
// none: the reason is the disk's, the old file stays, nothing is left.
TEST_F(SaveFileTest, AFullDiskIsSaidAsOne) {
  const test::TSmallDisk disk(folder_ / "disk", 64);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path file = disk.Folder() / "octaro.ini";
  Write(file, kOld);
  for (const std::size_t left : {std::size_t{12} * 1024, std::size_t{8} * 1024, std::size_t{0}}) {
    SCOPED_TRACE(std::to_string(left) + " bytes left");
    fs::remove(disk.Folder() / "filler");
    ASSERT_TRUE(disk.FillLeaving(left));
    EXPECT_EQ(SaveFile(file, std::string(20 * 1024, 'n')), "the disk is full");
    EXPECT_EQ(Contents(file), kOld);
    EXPECT_EQ(Names(disk.Folder()), (std::vector<std::string>{"filler", "octaro.ini"}));
  }
}
#endif

}  // namespace
}  // namespace octaro::system
