#pragma once
// Saving the trader's instruments and the active one in the settings file,
// in the INI form the settings reader reads back (Qt's own writer, with its
// quoting and its lock against a second program writing at once).
#include <filesystem>
#include <string>
#include <vector>

#include "system/instruments.h"

namespace octaro::platform {

// Writes `instruments` (Standard first, which is not stored) and the active
// instrument's name into `file`, making its folder where it is missing; an
// empty path is the place the environment does not name.
// With `keepCopy` an existing file is first copied to "<file>.bak" beside
// it, and left as it is where that fails. Returns why the file could not be
// written, as a phrase without a full stop; empty when it was.
std::string SaveInstrumentSettings(const std::filesystem::path& file,
                                   const std::vector<system::TInstrument>& instruments, const std::string& active,
                                   bool keepCopy);

}  // namespace octaro::platform
