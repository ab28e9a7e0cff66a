#include <cstdlib>

#include "system/settings_file.h"

namespace octaro::system {

namespace {

// A variable's value as an absolute folder, if it is one.
std::filesystem::path AbsoluteFolder(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return {};
  std::filesystem::path folder(value);
  return folder.is_absolute() ? folder : std::filesystem::path();
}

}  // namespace

std::filesystem::path SettingsFilePath() {
  if (const std::filesystem::path config = AbsoluteFolder("XDG_CONFIG_HOME"); !config.empty())
    return config / "octaro" / "octaro.ini";
  if (const std::filesystem::path home = AbsoluteFolder("HOME"); !home.empty())
    return home / ".config" / "octaro" / "octaro.ini";
  return {};
}

}  // namespace octaro::system
