#pragma once
// Case-insensitive matching of the ASCII names the program knows (registry
// keys, URL schemes, batch headers): only A-Z change, so no locale and no
// other script can make two names equal.
#include <string>

namespace octaro::system {

inline std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace octaro::system
