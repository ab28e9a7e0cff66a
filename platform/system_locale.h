#pragma once
// The decimal separator of the machine's default locale, not the user's: the
// locale named by LC_ALL, else LC_NUMERIC, else LANG, in the system locale
// file.
#include <string>

namespace octaro::platform {

// /etc/default/locale, else /etc/locale.conf; OCTARO_SYSTEM_LOCALE_FILE
// overrides it for tests.
std::string SystemLocaleFile();

// The locale name a locale file gives for numbers, empty when it names none.
std::string NumericLocaleName(const std::string& localeFile);

// '.' for C/POSIX, for a locale the machine does not have, or where the
// locale's separator is not one character the engine can use as one
// (IsUsableSeparator).
char DecimalSeparatorOf(const std::string& localeName);

inline char SystemDecimalSeparator() {
  return DecimalSeparatorOf(NumericLocaleName(SystemLocaleFile()));
}

}  // namespace octaro::platform
