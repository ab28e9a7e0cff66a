#pragma once
// A small file's whole text, read without ever waiting on it: only a regular
// file is read (a FIFO or a device could block or never end), and only up
// to a limit.
#include <cstddef>
#include <filesystem>
#include <string>

namespace octaro::system {

struct TFileText {
  std::string Text;
  // Why the text was not read, as the end of a sentence that begins with
  // the file's name ("is not a regular file", "is larger than 1 MiB",
  // "cannot be read: Permission denied"); empty when it was, or when nothing
  // is there.
  std::string Problem;
  bool Exists = false;  // whether anything is at the path
};

// A missing file (or folder on the way to it) gives an empty text.
TFileText ReadFileText(const std::filesystem::path& file, std::size_t maxBytes);

// A file's name as UTF-8, as messages show it (with VisiblePath).
inline std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

// "is larger than 64 KiB": the limit in the largest unit it is a whole
// number of.
inline std::string LargerThanText(std::size_t maxBytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (maxBytes % kMiB == 0) return "is larger than " + std::to_string(maxBytes / kMiB) + " MiB";
  if (maxBytes % 1024 == 0) return "is larger than " + std::to_string(maxBytes / 1024) + " KiB";
  return "is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace octaro::system
