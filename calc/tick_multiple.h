#pragma once
// The multiple of a tick nearest a value, by two roads kept apart so that
// the checks can hold one against the other: 64- and 128-bit integers where
// the numbers fit, big integers everywhere.
#include <cstdint>
#include <optional>
#include <string>

#include "calc/tick.h"
#include "calc/working.h"

namespace octaro {

// The multiple of the tick nearest the magnitude (the sign is ignored),
// halves away from zero, as an integer count of the tick's last decimal
// (ticks * Digits): where the tick's digits and 10^Decimals fit 64 bits and
// so does the answer; nothing otherwise.
std::optional<std::uint64_t> FastTickMultiple(const TWorkingParts& magnitude, const TTick& tick);

// The same integer in decimal, for any tick and any finite magnitude.
std::string ExactTickMultiple(const TWorkingParts& magnitude, const TTick& tick);

}  // namespace octaro
