#include "calc/price.h"

#include <cmath>
#include <cstring>

#include "calc/errors.h"

namespace octaro {

namespace {

constexpr int kWorkingBias = 16383;
constexpr int kPriceBias = 129;
constexpr int kExponentOffset = kWorkingBias - kPriceBias;  // 16254
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // 24
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

struct Extended {
  std::uint64_t significand;  // explicit integer bit at bit 63
  int exponent;               // biased by 16383
  bool negative;
};

Extended Split(TWorking value) {
  unsigned char raw[sizeof(TWorking)];
  std::memcpy(raw, &value, sizeof raw);
  Extended x{};
  std::memcpy(&x.significand, raw, 8);
  std::uint16_t top = 0;
  std::memcpy(&top, raw + 8, 2);
  x.exponent = top & 0x7FFF;
  x.negative = (top & 0x8000) != 0;
  return x;
}

}  // namespace

TPrice StorePrice(TWorking value) {
  Extended x = Split(value);
  if (x.exponent == 0x7FFF) throw EPriceOverflow();  // infinity or NaN
  // Denormals and zero have no integer bit; all of them lie far below 2^-128.
  if ((x.significand >> 63) == 0) return TPrice{};

  std::uint64_t kept = x.significand >> kDroppedBits;
  if ((x.significand >> (kDroppedBits - 1)) & 1) ++kept;  // ties away from zero
  int exponent = x.exponent;
  if (kept >> (kFractionBits + 1)) {
    kept >>= 1;
    ++exponent;
  }
  const int e = exponent - kExponentOffset;
  if (e <= 0) return TPrice{};
  if (e > 255) throw EPriceOverflow();

  const std::uint64_t f = kept & kFractionMask;
  TPrice price;
  price.Bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 5; ++i) price.Bytes[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(f >> (8 * i));
  if (x.negative) price.Bytes[5] |= 0x80;
  return price;
}

TWorking PriceToWorking(const TPrice& price) {
  const int e = price.Bytes[0];
  if (e == 0) return 0.0L;
  std::uint64_t f = 0;
  for (int i = 4; i >= 0; --i) f = (f << 8) | price.Bytes[static_cast<std::size_t>(i + 1)];
  f &= kFractionMask;
  const std::uint64_t significand = (std::uint64_t{1} << kFractionBits) | f;
  const TWorking magnitude =
      std::ldexp(static_cast<TWorking>(significand), e - kPriceBias - kFractionBits);
  return (price.Bytes[5] & 0x80) ? -magnitude : magnitude;
}

}  // namespace octaro
