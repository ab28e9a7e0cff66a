#include <windows.h>

#include "platform/system_locale.h"

namespace octaro::platform {

// The system default locale by its name: the same locale as
// LOCALE_NAME_SYSTEM_DEFAULT, which wine does not accept.
TSystemSeparator ReadSystemDecimalSeparator() {
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetSystemDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH) == 0) return {};
  wchar_t reported[8] = {};
  const int length = GetLocaleInfoEx(locale, LOCALE_SDECIMAL, reported, 8);
  // length counts the closing NUL; only one ASCII character can pass.
  if (length != 2 || reported[0] >= 0x80) return {};
  return {UsableSeparator(std::string(1, static_cast<char>(reported[0]))), {}};
}

}  // namespace octaro::platform
