/*
 * Packs a working value into six bytes and back. StorePrice rounds the significand to 40 bits
 * before it tests the range, because rounding can raise the exponent. PriceToWorking restores the
 * leading one bit that the bytes leave out.
 */
#include "calc/price.h"

#include "calc/errors.h"

namespace octaro {

namespace {

constexpr int kPriceBias = 129;
constexpr int kFractionBits = 39;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);  // 24
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

}  // namespace

TPrice StorePrice(const TWorking& value) {
  if (!IsFinite(value)) throw EPriceOverflow();
  const TWorkingParts x = SplitWorking(value);
  if (x.Significand == 0) return TPrice{};

  std::uint64_t kept = x.Significand >> kDroppedBits;
  if ((x.Significand >> (kDroppedBits - 1)) & 1) ++kept;  // ties away from zero
  int exponent = x.Exponent;
  // Only forty one bits rounded up get here: 2^40 halves to 2^39 with nothing lost.
  if (kept >> (kFractionBits + 1)) {
    kept >>= 1;
    ++exponent;
  }
  const int e = exponent + kPriceBias;
  // An e of 0 is reserved for zero, so the least exponent kept is 1 - 129 = -128.
  if (e <= 0) return TPrice{};
  if (e > 255) throw EPriceOverflow();

  const std::uint64_t f = kept & kFractionMask;
  TPrice price;
  price.Bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 5; ++i) price.Bytes[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(f >> (8 * i));
  if (x.Negative) price.Bytes[5] |= 0x80;
  return price;
}

TWorking PriceToWorking(const TPrice& price) {
  const int e = price.Bytes[0];
  if (e == 0) return 0;
  std::uint64_t f = 0;
  for (int i = 4; i >= 0; --i) f = (f << 8) | price.Bytes[static_cast<std::size_t>(i + 1)];
  // Bit 39 here is the sign, read in with byte 5, and must not enter the fraction.
  f &= kFractionMask;
  const std::uint64_t significand = ((std::uint64_t{1} << kFractionBits) | f) << kDroppedBits;
  return JoinWorking({significand, e - kPriceBias, (price.Bytes[5] & 0x80) != 0});
}

}  // namespace octaro
