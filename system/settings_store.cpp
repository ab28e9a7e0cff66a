#include "system/settings_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "calc/visible_text.h"
#include "system/file_text.h"
#include "system/save_file.h"
#include "system/settings_merge.h"

namespace octaro::system {

namespace {

namespace fs = std::filesystem;

// A copy of the file is kept before it is replaced; one much larger than
// the settings can be is not read for that.
constexpr std::size_t kMaxCopiedBytes = 64 * kMaxSettingsFileBytes;

std::string SizeFaultOf(const std::string& text) {
  if (text.size() <= kMaxSettingsFileBytes) return {};
  return "the settings would take " + std::to_string(text.size()) + " bytes, more than the " +
         LargerThanText(kMaxSettingsFileBytes).substr(std::string_view("is larger than ").size()) +
         " the settings file may hold";
}

// The window's settings as merged: the entries merged, the choices its own.
TSettings WindowSettings(const TMerged& merged, const TSettings& mine) {
  TSettings settings = merged.Settings;
  settings.Active = merged.MineActive;
  settings.ActiveLevelSet = merged.MineActiveLevelSet;
  settings.LevelSetShown = mine.LevelSetShown;
  return settings;
}

}  // namespace

TSettingsStore::TSettingsStore(fs::path file, TSettings read) : file_(std::move(file)), base_(std::move(read)) {}

TSettingsStore::TSync TSettingsStore::Save(const TSettings& mine) {
  TSync sync{mine, {}, {}};
  if (file_.empty()) {
    sync.Fault = "the environment names no folder for them";
    return sync;
  }
  const TFileText now = ReadFileText(file_, kMaxCopiedBytes);
  const TSettings theirs = SettingsFromFile(now);
  const bool readable = theirs.Problem.empty() && (theirs.Exists || !base_.Exists);
  TMerged merged = MergeSettings(base_, mine, readable ? theirs : base_);
  GiveIds(merged.Settings);
  const std::string text = SettingsText(merged.Settings);
  if (sync.Fault = SizeFaultOf(text); !sync.Fault.empty()) return sync;

  std::error_code error;
  fs::create_directories(file_.parent_path(), error);
  if (error) {
    sync.Fault = "its folder could not be made: " + VisibleText(error.message());
    return sync;
  }
  // A file not read in full is copied before it is replaced: always where
  // the save would lose something of it, else where no copy is there yet.
  // What is not a regular file is never replaced, copied or not.
  fs::path copy = file_;
  copy += ".bak";
  const bool copied = theirs.CopyFirst || (!theirs.ReadInFull() && !fs::exists(fs::symlink_status(copy, error)));
  if (theirs.Exists && copied && fs::is_regular_file(file_, error)) {
    if (!now.Problem.empty()) {
      sync.Fault = "it " + now.Problem + ", so no copy of it can be kept";
      return sync;
    }
    if (const std::string fault = SaveFile(copy, now.Text, file_); !fault.empty()) {
      sync.Fault = "a copy of it could not be kept in " + QuotedPath(PathText(copy)) + ": " + fault;
      return sync;
    }
  }
  if (sync.Fault = SaveFile(file_, text); !sync.Fault.empty()) return sync;

  sync.Settings = WindowSettings(merged, mine);
  sync.Collisions = std::move(merged.Collisions);
  base_ = sync.Settings;
  return sync;
}

TSettingsStore::TSync TSettingsStore::Refresh(const TSettings& mine) {
  TSync sync{mine, {}, {}};
  if (file_.empty()) return sync;
  const TSettings theirs = ReadSettings(file_);
  if (!theirs.Problem.empty() || (!theirs.Exists && base_.Exists)) return sync;
  TMerged merged = MergeSettings(base_, mine, theirs);
  sync.Settings = WindowSettings(merged, mine);
  sync.Collisions = std::move(merged.Collisions);
  // The base is the file now, with the choices it had (which this window
  // has not changed since), as the file names them.
  const TMerged named = MergeSettings(base_, base_, theirs);
  TSettings base = named.Settings;
  base.Active = named.MineActive;
  base.ActiveLevelSet = named.MineActiveLevelSet;
  base.LevelSetShown = base_.LevelSetShown;
  base_ = std::move(base);
  return sync;
}

std::string TSettingsStore::SizeFault(const TSettings& mine) const {
  TMerged merged = MergeSettings(base_, mine, base_);
  GiveIds(merged.Settings);
  return SizeFaultOf(SettingsText(merged.Settings));
}

std::string CollisionReport(const fs::path& file, const std::vector<std::string>& collisions) {
  if (collisions.empty()) return {};
  constexpr std::size_t kNamed = 10;
  std::string report = "The settings file " + VisiblePath(PathText(file)) +
                       " was also changed elsewhere (by another Octaro or by hand). Everything of both is kept, "
                       "but:\n";
  const std::size_t shown = std::min(collisions.size(), kNamed);
  for (std::size_t i = 0; i < shown; ++i) report += "- " + collisions[i] + "\n";
  if (collisions.size() > shown) report += "- and " + std::to_string(collisions.size() - shown) + " more\n";
  report.pop_back();
  return report;
}

std::string SaveFaultReport(const fs::path& file, const std::string& fault) {
  const std::string where = file.empty() ? "" : " in " + VisiblePath(PathText(file));
  return "The settings could not be saved" + where + ": " + fault + ". The change holds until Octaro ends.";
}

}  // namespace octaro::system
