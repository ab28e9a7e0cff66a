#pragma once
// A tick from a text known to be one, as the tests write them.
#include <string_view>

#include "calc/tick.h"

namespace octaro::test {

inline TTick Tick(std::string_view text) { return *ParseTick(text, '.'); }

}  // namespace octaro::test
