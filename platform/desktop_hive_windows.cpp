// The classes root as Windows keeps it: HKEY_CLASSES_ROOT itself, opened for
// reading only. Asked for full access, a standard user could open none of
// the machine-wide keys, and every web link would look like plain text.
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/desktop_hive.h"
#include "system/utf16_windows.h"

namespace octaro::platform {

namespace {

class TOpenKey {
 public:
  explicit TOpenKey(const std::string& path) {
    const std::optional<std::wstring> name = system::Utf16(path);
    if (name && RegOpenKeyExW(HKEY_CLASSES_ROOT, name->c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~TOpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  TOpenKey(const TOpenKey&) = delete;
  TOpenKey& operator=(const TOpenKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool TDesktopHive::CanRead(const std::string& path) const { return TOpenKey(path).Get() != nullptr; }

std::optional<TRegValue> TDesktopHive::DefaultValue(const std::string& path) const {
  const TOpenKey key(path);
  if (key.Get() == nullptr) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  // The value may change between the two calls; the second then asks again.
  std::vector<BYTE> data;
  LSTATUS status = ERROR_MORE_DATA;
  while (status == ERROR_MORE_DATA) {
    status = RegQueryValueExW(key.Get(), nullptr, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) break;
    data.resize(size);
    status = RegQueryValueExW(key.Get(), nullptr, nullptr, &type, data.data(), &size);
  }
  if (status != ERROR_SUCCESS) return std::nullopt;  // no default value
  data.resize(size);
  if (type != REG_SZ && type != REG_EXPAND_SZ) return TRegValue{TRegValueType::Other, {}};
  std::wstring text(data.size() / sizeof(wchar_t), L'\0');
  std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
            reinterpret_cast<BYTE*>(text.data()));
  return TRegValue{type == REG_SZ ? TRegValueType::String : TRegValueType::ExpandString, system::Utf8(text)};
}

}  // namespace octaro::platform
