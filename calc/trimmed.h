#pragma once
// A text without the blanks around it. What counts as a blank is the
// reader's: each names its own (a price's, a CSV field's, an INI file's),
// and all trim alike.
#include <string_view>

namespace octaro {

constexpr std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace octaro
