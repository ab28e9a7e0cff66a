#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/system_locale.h"

namespace octaro::platform {

std::string SystemLocaleFile() {
  if (const char* override = std::getenv("OCTARO_SYSTEM_LOCALE_FILE")) return override;
  for (const char* candidate : {"/etc/default/locale", "/etc/locale.conf"}) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return "/etc/default/locale";
}

TLocaleFileText ReadLocaleFile(const std::string& path) {
  const auto problem = [&](const std::string& what) { return TLocaleFileText{{}, path + " " + what}; };
  // Not blocking: opening a FIFO would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return problem(std::string("cannot be read: ") + std::strerror(errno));
  }
  struct stat status {};
  TLocaleFileText file;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    file = problem("is not a regular file");
  } else {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        file = problem(std::string("cannot be read: ") + std::strerror(errno));
        break;
      }
      if (got == 0) break;
      file.Text.append(buffer, static_cast<std::size_t>(got));
      if (file.Text.size() > kMaxLocaleFileBytes) {
        file = problem("is larger than " + std::to_string(kMaxLocaleFileBytes / 1024) + " KiB");
        break;
      }
    }
  }
  ::close(fd);
  return file;
}

std::string NumericLocaleName(std::string_view fileText) {
  std::map<std::string, std::string, std::less<>> values;
  while (!fileText.empty()) {
    const std::size_t end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    if (line.starts_with("export ")) line.remove_prefix(7);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.remove_suffix(1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    values[std::string(line.substr(0, equals))] = value;
  }
  for (const char* key : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const auto found = values.find(key);
    if (found != values.end() && !found->second.empty()) return found->second;
  }
  return {};
}

std::string DecimalSeparatorOf(const std::string& localeName) {
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return ".";
  const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), nullptr);
  if (locale == nullptr) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  std::string separator = radix != nullptr ? radix : "";
  freelocale(locale);
  return separator;
}

TSystemSeparator ReadSystemDecimalSeparator() {
  const TLocaleFileText file = ReadLocaleFile(SystemLocaleFile());
  if (!file.Problem.empty()) return {".", file.Problem};
  return {DecimalSeparatorOf(NumericLocaleName(file.Text)), {}};
}

}  // namespace octaro::platform
