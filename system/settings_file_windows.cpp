#include <cstdlib>

#include "system/settings_file.h"

namespace octaro::system {

// From the UTF-16 environment: a user's name need not fit the code page.
std::filesystem::path SettingsFilePath() {
  const wchar_t* value = _wgetenv(L"APPDATA");
  if (value == nullptr) return {};
  const std::filesystem::path folder(value);
  if (!folder.is_absolute()) return {};
  return folder / L"Octaro" / L"octaro.ini";
}

}  // namespace octaro::system
