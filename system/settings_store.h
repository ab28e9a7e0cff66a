#pragma once
// One window's settings between it and the file: what the file held when
// the window last read or wrote it (the base), so that a save applies only
// this window's changes to what the file holds by then (settings_merge.h),
// and the window learns of the others' when it asks. The window's own
// choices (the active instrument and set, the level set window open) are
// its own: another's reach the file, not the window.
#include <filesystem>
#include <string>
#include <vector>

#include "system/settings_file.h"

namespace octaro::system {

class TSettingsStore {
 public:
  // The settings read from `file` at start-up (ReadSettings).
  TSettingsStore(std::filesystem::path file, TSettings read);

  const std::filesystem::path& File() const { return file_; }
  // What the window starts with: the settings read.
  const TSettings& Read() const { return base_; }

  struct TSync {
    // What the window holds now: the entries merged with the file's, its
    // own choices.
    TSettings Settings;
    // Where this window's changes and the file's met (MergeSettings).
    std::vector<std::string> Collisions;
    // Why the settings could not be saved, as a phrase without a full stop;
    // empty when they were.
    std::string Fault;
  };

  // The window's settings merged into the file as it is now, and written:
  // its folder is made where it is missing, and a file that was not read in
  // full is first copied to "<file>.bak" beside it, where the save would
  // lose something of it (CopyFirst) or no copy is there yet. The settings may not take more than
  // kMaxSettingsFileBytes. A file that cannot be read now (or is gone) is
  // taken to hold what it held. When the save fails, the file and the base
  // stay as they were, and Settings is `mine`.
  TSync Save(const TSettings& mine);

  // The file's changes since the window last read it merged into the
  // window's settings; nothing is written, and a file that cannot be read
  // now changes nothing.
  TSync Refresh(const TSettings& mine);

  // Why `mine` could not be saved for its size, with what the file keeps
  // beside it, as a phrase without a full stop; empty when it fits. For an
  // editor to refuse what would pass the limit before OK.
  std::string SizeFault(const TSettings& mine) const;

 private:
  std::filesystem::path file_;
  TSettings base_;
};

// What to tell the user where a save or a look at the file found the
// window's changes and the file's meeting (TSync::Collisions): the file, and
// each place (the first ten, then how many more). Empty for none.
std::string CollisionReport(const std::filesystem::path& file, const std::vector<std::string>& collisions);

// What to tell the user where the settings could not be saved in `file`
// (TSync::Fault): the change holds for the run all the same.
std::string SaveFaultReport(const std::filesystem::path& file, const std::string& fault);

}  // namespace octaro::system
