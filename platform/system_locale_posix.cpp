#include "platform/system_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace octaro::platform {

std::string SystemLocaleFile() {
  if (const char* override = std::getenv("OCTARO_SYSTEM_LOCALE_FILE")) return override;
  for (const char* candidate : {"/etc/default/locale", "/etc/locale.conf"}) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return "/etc/default/locale";
}

std::string NumericLocaleName(const std::string& localeFile) {
  std::ifstream in(localeFile);
  std::map<std::string, std::string, std::less<>> values;
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line.erase(0, first);
    if (line.starts_with("export ")) line.erase(0, 7);
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    values[line.substr(0, equals)] = value;
  }
  for (const char* key : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const auto found = values.find(key);
    if (found != values.end() && !found->second.empty()) return found->second;
  }
  return {};
}

char DecimalSeparatorOf(const std::string& localeName) {
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return '.';
  const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), nullptr);
  if (locale == nullptr) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const char separator = UsableSeparator(radix != nullptr ? radix : "");
  freelocale(locale);
  return separator;
}

char SystemDecimalSeparator() { return DecimalSeparatorOf(NumericLocaleName(SystemLocaleFile())); }

}  // namespace octaro::platform
