#pragma once
// Saving the trader's settings (instruments, level sets, the active ones and
// whether the level set window is open) in the settings file,
// in the INI form the settings reader reads back (Qt's own writer, with its
// quoting and its lock against a second program writing at once).
#include <filesystem>
#include <string>
#include <vector>

#include "system/settings_file.h"

namespace octaro::platform {

// Writes the settings' instruments (Standard first, which is not stored),
// level sets (the user's own), the active instrument and set and the
// window's state into `file`, making its folder where it is missing; an
// empty path is the place the environment does not name. What the reader
// reports (Skipped, Problem, Exists) is not written.
// With `keepCopy` an existing file is first copied to "<file>.bak" beside
// it, and left as it is where that fails. Returns why the file could not be
// written, as a phrase without a full stop; empty when it was.
std::string SaveSettings(const std::filesystem::path& file, const system::TSettings& settings, bool keepCopy);

}  // namespace octaro::platform
