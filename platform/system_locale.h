#pragma once
// The decimal separator of the machine's default locale, not the user's.
// On Linux: the locale named by LC_ALL, else LC_NUMERIC, else LANG, in the
// system locale file. On Windows: the system default locale.
#include <string>
#include <string_view>

namespace octaro::platform {

// '.' where the system names no locale, one the machine does not have, or a
// separator that is not one character the engine can use as one.
char SystemDecimalSeparator();

// The separator a system reports, as the engine may use it: '.' unless it is
// one character that IsUsableSeparator accepts.
char UsableSeparator(std::string_view reported);

#ifndef _WIN32
// /etc/default/locale, else /etc/locale.conf; OCTARO_SYSTEM_LOCALE_FILE
// overrides it for tests.
std::string SystemLocaleFile();

// The locale name a locale file gives for numbers, empty when it names none.
std::string NumericLocaleName(const std::string& localeFile);

// The separator of a locale by name; '.' for C/POSIX and unknown locales.
char DecimalSeparatorOf(const std::string& localeName);
#endif

}  // namespace octaro::platform
