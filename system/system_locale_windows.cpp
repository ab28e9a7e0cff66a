#include <windows.h>

#include "system/system_locale.h"
#include "system/utf16_windows.h"

namespace octaro::system {

// The system default locale by its name: the same locale as
// LOCALE_NAME_SYSTEM_DEFAULT, which wine does not accept.
TSystemSeparator ReadSystemDecimalSeparator() {
  wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetSystemDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH) == 0) return {};
  // Windows allows up to three characters and the closing NUL.
  wchar_t reported[4] = {};
  if (GetLocaleInfoEx(locale, LOCALE_SDECIMAL, reported, 4) == 0) return {};
  return {Utf8(reported), {}, {}};
}

}  // namespace octaro::system
