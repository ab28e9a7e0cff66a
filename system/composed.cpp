#include <algorithm>

#include "system/composed.h"

namespace octaro::system {

std::string Composed(std::string_view text) {
  // ASCII is composed already; most names are ASCII.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  return SystemComposed(text);
}

bool SameName(std::string_view a, std::string_view b) { return a == b || Composed(a) == Composed(b); }

}  // namespace octaro::system
