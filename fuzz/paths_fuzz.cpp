// Any significand and exponent bits: where the fast road to the 18 digits
// answers, the exact road gives the same digits; and likewise for the
// multiple of a tick given by the bytes after them.
//
// Bytes 0-7: the significand (its top bit set); 8-9: the exponent, its top
// bit choosing the fast range and a little beyond (the low 10 bits) or the
// whole range; then, if present, the tick's decimals and its digits.
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/fast_digits.h"
#include "calc/tick_multiple.h"
#include "fuzz/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  std::uint64_t significand = 0;
  std::memcpy(&significand, data, 8);
  std::uint16_t raw = 0;
  std::memcpy(&raw, data + 8, 2);
  const bool near = (raw & 0x8000) != 0;
  const int exponent = near ? (raw & 0x3FF) - 512 : (raw & 0x7FFF) % 32766 - 16382;
  const octaro::TWorkingParts value{significand | (std::uint64_t{1} << 63), exponent, false};
  const std::string where = std::to_string(value.Significand) + " * 2^" + std::to_string(exponent - 63);

  if (const std::optional<octaro::TDecimalDigits> fast = octaro::FastDecimalDigits(value)) {
    const octaro::TDecimalDigits exact = octaro::ExactDecimalDigits(value);
    octaro::fuzz::Require(*fast == exact, "the fast digits differ from the exact ones", where);
  }

  if (size < 12) return 0;
  octaro::TTick tick;
  tick.Decimals = data[10] % (octaro::kMaxTickDecimals + 1);
  tick.Digits = std::to_string(1 + data[11] % 9);
  for (std::size_t i = 12; i < size && tick.Digits.size() < 24; ++i)
    tick.Digits += static_cast<char>('0' + data[i] % 10);
  if (const std::optional<std::uint64_t> fast = octaro::FastTickMultiple(value, tick)) {
    const std::string exact = octaro::ExactTickMultiple(value, tick);
    octaro::fuzz::Require(std::to_string(*fast) == exact, "the fast multiple differs from the exact one",
                          where + " to " + tick.Digits + "E-" + std::to_string(tick.Decimals));
  }
  return 0;
}
