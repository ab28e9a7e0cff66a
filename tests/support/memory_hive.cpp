/*
 * Keys are stored and looked up under the path NormalisedKeyPath gives, so spellings that
 * normalise alike reach one entry and one read count.
 */
#include "tests/support/memory_hive.h"

namespace octaro::fakes {

using platform::NormalisedKeyPath;

// Adding a path again replaces its access and default value but keeps its count.
TMemoryHive& TMemoryHive::AddKey(const std::string& path, TAccess access) {
  keys_[NormalisedKeyPath(path)] = Key{access, std::nullopt};
  return *this;
}

TMemoryHive& TMemoryHive::AddKey(const std::string& path, TRegValue defaultValue, TAccess access) {
  keys_[NormalisedKeyPath(path)] = Key{access, std::move(defaultValue)};
  return *this;
}

// The attempt is counted first, so absent and refused keys count too.
bool TMemoryHive::CanRead(const std::string& path) const {
  const std::string key = NormalisedKeyPath(path);
  ++reads_[key];
  const auto found = keys_.find(key);
  return found != keys_.end() && found->second.Access != TAccess::Refused;
}

// Neither checks access nor counts a read.
std::optional<platform::TRegValue> TMemoryHive::DefaultValue(const std::string& path) const {
  const auto found = keys_.find(NormalisedKeyPath(path));
  return found == keys_.end() ? std::nullopt : found->second.Default;
}

int TMemoryHive::Reads(const std::string& path) const {
  const auto found = reads_.find(NormalisedKeyPath(path));
  return found == reads_.end() ? 0 : found->second;
}

}  // namespace octaro::fakes
