#pragma once
// The decimal separator of the machine's default locale, not the user's.
// On Linux: the locale named by LC_ALL, else LC_NUMERIC, else LANG, in the
// system locale file. On Windows: the system default locale.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace octaro::system {

// The separator as the system reports it, which need not be one character;
// whether the program can use it is for the caller to decide. Texts from
// outside (the file's name, its lines, the system's reasons) are quoted in
// the messages as VisibleText shows them.
struct TSystemSeparator {
  std::string Reported = ".";
  // Why the system's setting could not be read, "." standing in; empty when
  // it was read, or when the system names no locale at all.
  std::string Problem;
  // One message for each line of the locale file that was not understood,
  // and so not applied.
  std::vector<std::string> SkippedLines;
};

// "." where the system names no locale or one the machine does not have.
// Never waits on the system: the locale file is read only when it is a
// regular file, without blocking, and only up to kMaxLocaleFileBytes.
TSystemSeparator ReadSystemDecimalSeparator();

#ifndef _WIN32
// A larger locale file is refused; real ones hold a few lines.
inline constexpr std::size_t kMaxLocaleFileBytes = 64 * 1024;

// /etc/default/locale, else /etc/locale.conf; OCTARO_SYSTEM_LOCALE_FILE
// overrides it for tests.
std::string SystemLocaleFile();

// The text of a locale file. A missing file is an empty text; a file that is
// not a regular one (a FIFO, a device), is larger than kMaxLocaleFileBytes or
// cannot be read gives nothing, and `problem` says why.
struct TLocaleFileText {
  std::string Text;
  std::string Problem;
};
TLocaleFileText ReadLocaleFile(const std::string& path);

// A line of a locale file, counted from 1.
struct TLocaleFileLine {
  std::size_t Number = 0;
  std::string Text;
  friend bool operator==(const TLocaleFileLine&, const TLocaleFileLine&) = default;
};

// What a locale file's text gives for numbers, read as a shell reads it:
// assignments (NAME=VALUE, several on a line, after "export" too), plain,
// 'single-quoted' or "double-quoted" values, backslash escapes, commands
// split by ";", comments and blank lines. A line with anything else (another
// command, an expansion, a quote left open) is not applied and is listed.
struct TNumericLocale {
  std::string Name;  // empty when the file names none
  std::vector<TLocaleFileLine> NotUnderstood;
};
TNumericLocale NumericLocaleName(std::string_view fileText);

// At most this many lines not understood are named one by one; the rest are
// counted, so that a file of junk cannot flood the terminal.
inline constexpr std::size_t kMaxNamedLines = 10;

// The separator of a locale by name; "." for C/POSIX and unknown locales.
std::string DecimalSeparatorOf(const std::string& localeName);
#endif

}  // namespace octaro::system
