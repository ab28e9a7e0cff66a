#include "calc/exact_decimal.h"

#include <climits>
#include <optional>

#include "calc/errors.h"
#include "calc/price.h"

namespace octaro::exact {

namespace {

// |value| lies in [10^(Magnitude - 1), 10^Magnitude); zero lies below all.
long Magnitude(const TExactPrice& price) {
  return price.Significant.empty() ? LONG_MIN : static_cast<long>(price.Significant.size()) + price.Power;
}

// A price text's value as the classic arithmetic stores it.
TWorking ClassicPrice(const std::string& text, char separator) { return RoundToPrice(ParsePriceText(text, separator)); }

// From 10^-38 to below 10^38 a price is a Price that neither overflows nor
// becomes zero; nearer the limits the classic arithmetic decides, so that
// both raise EPriceOverflow and read zero for the same texts.
constexpr long kLowestSafeMagnitude = -37;
constexpr long kHighestSafeMagnitude = 38;

}  // namespace

TBig RoundedQuotient(const TBig& numerator, const TBig& denominator) {
  TBig quotient, rest;
  divide_qr(abs(numerator), denominator, quotient, rest);
  if (2 * rest >= denominator) ++quotient;
  return numerator < 0 ? TBig(-quotient) : quotient;
}

char* WriteScaledDigits(char* out, bool negative, std::string_view digits, int decimals, char separator) {
  const auto places = static_cast<std::size_t>(decimals);
  if (negative && digits != "0") *out++ = '-';
  if (digits.size() <= places) {
    *out++ = '0';
    *out++ = separator;
    out = std::fill_n(out, places - digits.size(), '0');
    return std::copy(digits.begin(), digits.end(), out);
  }
  out = std::copy_n(digits.begin(), digits.size() - places, out);
  if (places == 0) return out;
  *out++ = separator;
  return std::copy(digits.end() - static_cast<std::ptrdiff_t>(places), digits.end(), out);
}

char* WriteScaled(char* out, TInt128 value, int decimals, char separator) {
  const bool negative = value < 0;
  const TUInt128 magnitude = negative ? -static_cast<TUInt128>(value) : static_cast<TUInt128>(value);
  if ((magnitude >> 64) == 0)
    return WriteScaled(out, negative, static_cast<std::uint64_t>(magnitude), decimals, separator);
  // Below 2^127, so the part above 10^19 fits 64 bits.
  constexpr std::uint64_t kTenTo19 = 10000000000000000000ULL;
  const auto high = static_cast<std::uint64_t>(magnitude / kTenTo19);
  char digits[40];
  char* end = WriteDigits(high, DigitCount(high), digits);
  end = WriteDigits(static_cast<std::uint64_t>(magnitude % kTenTo19), 19, end);
  return WriteScaledDigits(out, negative, std::string_view(digits, static_cast<std::size_t>(end - digits)), decimals,
                           separator);
}

void WriteTexts(std::span<const TBig> multiples, int decimals, char separator, TResultTexts& texts) {
  for (const TBig& multiple : multiples) {
    const std::string digits = abs(multiple).str();
    char* const out = texts.Room(digits.size() + static_cast<std::size_t>(decimals) + 3);
    texts.Commit(WriteScaledDigits(out, multiple < 0, digits, decimals, separator));
  }
}

void ReadExactPrice(const std::string& text, char separator, TExactPrice& price) {
  if (!ReadDecimalText(text, separator, price)) throw EInvalidPriceText(text);
  std::string& digits = price.Significant;
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) {
    price = {};
    return;
  }
  price.Power += static_cast<long>(digits.size() - 1 - last);
  digits.resize(last + 1);
  const long magnitude = Magnitude(price);
  if ((magnitude < kLowestSafeMagnitude || magnitude > kHighestSafeMagnitude) && ClassicPrice(text, separator) == 0)
    price = {};
}

// Both below 10^37: the difference lies far inside a Price.
void CheckRange(const std::string& highText, const std::string& lowText, const TExactPrice& high,
                const TExactPrice& low, char separator) {
  constexpr long kSafeRangeMagnitude = 37;
  if (Magnitude(high) <= kSafeRangeMagnitude && Magnitude(low) <= kSafeRangeMagnitude) return;
  const TWorkingArithmetic arithmetic;
  StorePrice(ClassicPrice(highText, separator) - ClassicPrice(lowText, separator));
}

}  // namespace octaro::exact
