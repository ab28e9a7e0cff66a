/*
 * Tests fill the hive through chained AddKey calls, then pass it to code that expects a
 * TRegistryHive, and afterwards ask Reads which keys were tried.
 */
#pragma once
// Registry keys in memory, some of which may refuse access.
#include <map>
#include <optional>
#include <string>

#include "platform/registry.h"

namespace octaro::fakes {

class TMemoryHive : public platform::TRegistryHive {
 public:
  using TRegValue = platform::TRegValue;
  enum class TAccess { Full, ReadOnly, Refused };
  TMemoryHive& AddKey(const std::string& path, TAccess access = TAccess::Full);
  TMemoryHive& AddKey(const std::string& path, TRegValue defaultValue, TAccess access = TAccess::Full);
  // The text becomes a String value, and the key gets full access.
  TMemoryHive& AddKey(const std::string& path, const std::string& defaultText) {
    return AddKey(path, TRegValue{platform::TRegValueType::String, defaultText});
  }
  bool CanRead(const std::string& path) const override;
  std::optional<TRegValue> DefaultValue(const std::string& path) const override;
  int Reads(const std::string& path) const;  // how often a key was opened

 private:
  struct Key {
    TAccess Access;
    // Empty for a key that exists without a default value.
    std::optional<TRegValue> Default;
  };
  std::map<std::string, Key> keys_;
  // Mutable because CanRead is const yet counts.
  mutable std::map<std::string, int> reads_;
};

}  // namespace octaro::fakes
