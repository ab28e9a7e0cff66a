/*
 * Resolves key paths against a hive chosen once, at construction: the scoped one if set, otherwise
 * a shared desktop hive. A successful OpenKey sets the key that ReadDefaultString then reads.
 */
#include "platform/registry.h"

#include <utility>

#include "platform/desktop_hive.h"
#include "system/ascii.h"

namespace octaro::platform {

std::string NormalisedKeyPath(std::string path) {
  while (!path.empty() && path.front() == '\\') path.erase(0, 1);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return system::AsciiLower(std::move(path));
}

const TRegistryHive& ClassesRoot() {
  if (const TRegistryHive* root = ScopedClassesRoot::Current()) return *root;
  static const TDesktopHive desktop;
  return desktop;
}

TRegistry::TRegistry() : hive_(ClassesRoot()) {}

bool TRegistry::OpenKey(const std::string& key) {
  // With a\b open, "C" leads to a\b\c, while "\C" starts at the root and leads to c; a failed open
  // keeps the earlier key.
  std::string path = key.starts_with('\\') || !current_ ? key : *current_ + "\\" + key;
  path = NormalisedKeyPath(path);
  // Read access is all this program needs; asking for more would make keys
  // that refuse writing look missing.
  if (!hive_.CanRead(path)) return false;
  current_ = path;
  return true;
}

std::string TRegistry::ReadDefaultString() {
  if (!current_) return {};
  const std::optional<TRegValue> value = hive_.DefaultValue(*current_);
  if (!value) return {};
  if (value->Type == TRegValueType::Other)
    throw ERegistryException("The default value of registry key '\\" + *current_ + "' is not text");
  // The text ends at the first NUL; without one, find gives npos and substr keeps it whole.
  return value->Data.substr(0, value->Data.find('\0'));
}

}  // namespace octaro::platform
