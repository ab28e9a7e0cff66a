#include <windows.h>

#include "system/composed.h"
#include "system/utf16_windows.h"

namespace octaro::system {

std::string SystemComposed(std::string_view text) {
  const std::optional<std::wstring> wide = Utf16(text);
  if (!wide) return std::string(text);
  const int length = static_cast<int>(wide->size());
  // The size asked for is an estimate: the call says when it needs more.
  std::wstring composed;
  int size = NormalizeString(NormalizationC, wide->data(), length, nullptr, 0);
  for (int attempt = 0; size > 0 && attempt < 10; ++attempt) {
    composed.resize(static_cast<std::size_t>(size));
    size = NormalizeString(NormalizationC, wide->data(), length, composed.data(), size);
    if (size > 0) {
      composed.resize(static_cast<std::size_t>(size));
      return Utf8(composed);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    size = -size;
  }
  return std::string(text);
}

}  // namespace octaro::system
