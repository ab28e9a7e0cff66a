#pragma once
// The registry's classes root, read only, over a hive that answers for it:
// the desktop's MIME database in the program, a fake in tests.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/scoped_override.h"

namespace octaro::platform {

class ERegistryException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TRegValueType { String, ExpandString, Other };

struct TRegValue {
  TRegValueType Type = TRegValueType::String;
  std::string Data;
};

class TRegistryHive {
 public:
  virtual ~TRegistryHive() = default;
  // Whether the key exists and may be opened for reading. Paths are absolute,
  // without the leading backslash, "\"-separated, and case-insensitive.
  virtual bool CanRead(const std::string& path) const = 0;
  // The key's unnamed value, if it has one.
  virtual std::optional<TRegValue> DefaultValue(const std::string& path) const = 0;
};

// A key path in the form keys are compared in: no backslash at either end,
// ASCII letters in lower case.
std::string NormalisedKeyPath(std::string path);

// The hive that answers for the classes root now: the desktop's by default.
const TRegistryHive& ClassesRoot();
using ScopedClassesRoot = ScopedOverride<const TRegistryHive>;

class TRegistry {
 public:
  TRegistry();
  // Opens a key for reading ("\" at the start: from the root); never creates.
  bool OpenKey(const std::string& key);
  // The open key's unnamed value as text: empty when missing or empty, the
  // characters up to the first NUL for text types; ERegistryException for any
  // other type.
  std::string ReadDefaultString();

 private:
  const TRegistryHive& hive_;
  std::optional<std::string> current_;
};

}  // namespace octaro::platform
