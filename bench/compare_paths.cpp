// Holds the fast roads to a value's 18 digits and to a tick's multiple
// against the exact ones, on more values than a test can afford, and counts
// how often the fast road declines and the exact one answers. Not part of
// the tests: a full run takes minutes.
//
// usage: compare_paths random [COUNT] [SEED]  random values, half over the whole exponent range,
//                                             half over the fast range; a quarter of them Prices
//        compare_paths edges [RANDOM_TIES]    every value within 4 units of a power of ten or of a
//                                             tie at the 18th digit, for each decimal exponent of
//                                             the fast range: the ties next to the powers, the
//                                             given number of random ties, and as many ties that
//                                             are working values themselves where there are any
//        compare_paths rows < ROWS.csv        the fifteen values of each batch row, as its tick
//                                             (if any) or the 18 digits write them
//        compare_paths ticks [COUNT] [SEED]   random values and ticks
//
// Exit status 0 when every answer of a fast road matched, 1 otherwise.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

#include "calc/fast_digits.h"
#include "calc/levels.h"
#include "calc/tick_multiple.h"
#include "calc/uint128.h"
#include "cli/batch.h"
#include "cli/csv.h"
#include "cli/stream.h"

namespace {

using namespace octaro;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr int kMinExponent = -16382;
constexpr int kMaxExponent = 16383;

struct TTally {
  std::uint64_t Values = 0;
  std::uint64_t Answered = 0;  // by the fast road, and checked against the exact one
  std::uint64_t Declined = 0;  // within the fast road's range
  std::uint64_t Ties = 0;      // of those, values exactly half way between two 18-digit numbers
  std::uint64_t Outside = 0;   // outside it: the exact road alone
  std::uint64_t Mismatches = 0;

  void Print(const char* what) const {
    std::printf("%-50s %10" PRIu64 " values %10" PRIu64 " fast %7" PRIu64 " fallback (%.3g %%, %" PRIu64
                " ties) %10" PRIu64 " outside  %" PRIu64 " mismatches\n",
                what, Values, Answered, Declined,
                Values ? 100.0 * static_cast<double>(Declined) / static_cast<double>(Values) : 0.0, Ties, Outside,
                Mismatches);
  }
};

std::string Describe(const TWorkingParts& parts) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%016" PRIx64 "p%d", parts.Significand, parts.Exponent);
  return text;
}

// Whether value * 10^(18 - E) = m * 2^(e - 63) * 10^(18 - E) is a whole
// number and a half, exactly.
bool IsTie(const TWorkingParts& parts, int decimalExponent) {
  using boost::multiprecision::cpp_int;
  const int p = 18 - decimalExponent;
  const int twos = parts.Exponent - 62;  // of 2 * value
  cpp_int numerator = parts.Significand;
  cpp_int denominator = 1;
  const cpp_int ten = boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(std::abs(p)));
  if (p >= 0) numerator *= ten;
  else denominator *= ten;
  if (twos >= 0) numerator <<= static_cast<unsigned>(twos);
  else denominator <<= static_cast<unsigned>(-twos);
  cpp_int twice, rest;
  divide_qr(numerator, denominator, twice, rest);
  return rest == 0 && bit_test(twice, 0);
}

void CheckDigits(const TWorkingParts& parts, TTally& tally) {
  ++tally.Values;
  const bool inRange = parts.Exponent >= kFirstFastExponent && parts.Exponent <= kLastFastExponent;
  const std::optional<TDecimalDigits> fast = FastDecimalDigits(parts);
  if (!fast && inRange) {
    ++tally.Declined;
    // A value that rounds up to a power of ten has the next decimal exponent.
    const TDecimalDigits exact = ExactDecimalDigits(parts);
    if (IsTie(parts, exact.Exponent) || (exact.Digits == 100000000000000000 && IsTie(parts, exact.Exponent - 1)))
      ++tally.Ties;
    else if (tally.Declined - tally.Ties <= 5) std::printf("fallback, not a tie: %s\n", Describe(parts).c_str());
    return;
  }
  if (!fast) {
    ++tally.Outside;
    return;
  }
  ++tally.Answered;
  const TDecimalDigits exact = ExactDecimalDigits(parts);
  if (*fast == exact) return;
  if (++tally.Mismatches <= 10)
    std::printf("MISMATCH %s: fast %" PRIu64 "E%d, exact %" PRIu64 "E%d\n", Describe(parts).c_str(), fast->Digits,
                fast->Exponent, exact.Digits, exact.Exponent);
}

TWorkingParts Step(TWorkingParts parts, int direction) {
  if (direction > 0) {
    if (parts.Significand == ~std::uint64_t{0}) {
      parts.Significand = kTop;
      ++parts.Exponent;
    } else {
      ++parts.Significand;
    }
  } else if (parts.Significand == kTop) {
    parts.Significand = ~std::uint64_t{0};
    --parts.Exponent;
  } else {
    --parts.Significand;
  }
  return parts;
}

// The value and its neighbours, `reach` units of the last place either way.
void CheckAround(TWorkingParts centre, TTally& tally, int reach = 4) {
  TWorkingParts parts = centre;
  for (int k = 0; k < reach; ++k) parts = Step(parts, -1);
  for (int k = -reach; k <= reach; ++k, parts = Step(parts, 1)) CheckDigits(parts, tally);
}

// The working value nearest digits * 10^power.
TWorkingParts Nearest(const std::string& digits, long power) { return SplitWorking(*ScaleDecimal(digits, power)); }

// Random significands of three kinds: any 64 bits; a Price's 40 (the
// values typed and stored); and a random number of bits, as short decimals
// and small integers have.
enum TKind { kAnyBits, kPriceBits, kFewBits, kKinds };
constexpr const char* kKindNames[kKinds] = {"64 random bits", "40 random bits (Prices)", "1 to 64 random bits"};

std::uint64_t RandomSignificand(std::mt19937_64& random, TKind kind) {
  const std::uint64_t bits = random() | kTop;
  if (kind == kPriceBits) return bits & ~((std::uint64_t{1} << 24) - 1);
  if (kind == kFewBits) return bits & ~((std::uint64_t{1} << (random() % 64)) - 1);
  return bits;
}

// Half of the values over the whole exponent range, half over the fast
// road's range (and a little beyond); a third of each of every kind.
int Random(std::uint64_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  TTally whole[kKinds], fast[kKinds];
  for (std::uint64_t i = 0; i < count; ++i) {
    const bool anywhere = i % 2 == 0;
    const auto kind = static_cast<TKind>(i / 2 % kKinds);
    const int first = anywhere ? kMinExponent : kFirstFastExponent - 2;
    const int last = anywhere ? kMaxExponent : kLastFastExponent + 2;
    const int exponent = first + static_cast<int>(random() % static_cast<std::uint64_t>(last - first + 1));
    CheckDigits({RandomSignificand(random, kind), exponent, false}, (anywhere ? whole : fast)[kind]);
  }
  std::uint64_t mismatches = 0;
  for (const auto& [tallies, range] : {std::pair{whole, "whole exponent range"}, std::pair{fast, "fast range"}}) {
    for (int kind = 0; kind < kKinds; ++kind) {
      tallies[kind].Print((std::string(range) + ", " + kKindNames[kind]).c_str());
      mismatches += tallies[kind].Mismatches;
    }
  }
  return mismatches == 0 ? 0 : 1;
}

// The ties at the 18th digit that are working values themselves, for the
// decimal exponent E: 0.d1...d18 5 * 10^E = q * 5^(E - 18) * 2^(E - 19) with
// q = 2d + 1 odd. For E <= 18 that is o * 2^(E - 19) with q = o * 5^(18 - E);
// for E > 18, o = q * 5^(E - 18) must fit 64 bits. There are some from
// E = -8 to 20.
void CheckExactTies(int e, int count, std::mt19937_64& random, TTally& tally) {
  const std::uint64_t qLow = 2 * std::uint64_t{100000000000000000} + 1;
  const std::uint64_t qHigh = 2 * std::uint64_t{1000000000000000000} - 1;
  TUInt128 scale = 1;
  for (int j = std::min(e, 18); j < std::max(e, 18) && scale <= qHigh; ++j) scale *= 5;
  if (scale > qHigh) return;
  const auto factor = static_cast<std::uint64_t>(scale);
  // The odd numbers o or q drawn from, and what o is made of them.
  const std::uint64_t low = e <= 18 ? (qLow + factor - 1) / factor : qLow;
  const std::uint64_t high = e <= 18 ? qHigh / factor : std::min(qHigh, ~std::uint64_t{0} / factor);
  if (low > high) return;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t drawn = (low + random() % (high - low + 1)) | 1;
    if (drawn > high) continue;
    const std::uint64_t odd = e <= 18 ? drawn : drawn * factor;
    const int shift = std::countl_zero(odd);
    CheckAround({odd << shift, e - 19 + 63 - shift, false}, tally);
  }
}

int Edges(int randomTies) {
  std::mt19937_64 random(20261217);
  TTally powers, boundaryTies, randomTied, exactTies;
  const long lowest = static_cast<long>(std::floor((kFirstFastExponent - 1) * 0.30103));
  const long highest = static_cast<long>(std::ceil((kLastFastExponent + 2) * 0.30103));
  for (long e = lowest; e <= highest; ++e) {
    // 10^(E - 1), below which the decimal exponent is E - 1.
    CheckAround(Nearest("1", e - 1), powers);
    // 0.1000000000000000005 and 0.9999999999999999995 * 10^E: the ties
    // next to the powers of ten; the second rounds up to 10^E.
    CheckAround(Nearest("1000000000000000005", e - 19), boundaryTies);
    CheckAround(Nearest("9999999999999999995", e - 19), boundaryTies);
    for (int i = 0; i < randomTies; ++i) {
      const std::uint64_t d = 100000000000000000 + random() % 900000000000000000;
      CheckAround(Nearest(std::to_string(d) + "5", e - 19), randomTied);
    }
    CheckExactTies(static_cast<int>(e), randomTies, random, exactTies);
  }
  std::printf("decimal exponents %ld to %ld, 4 units either way\n", lowest, highest);
  powers.Print("powers of ten");
  boundaryTies.Print("ties next to powers of ten");
  randomTied.Print("random ties");
  exactTies.Print("ties that are working values");
  return powers.Mismatches + boundaryTies.Mismatches + randomTied.Mismatches + exactTies.Mismatches == 0 ? 0 : 1;
}

void CheckTick(const TWorkingParts& parts, const TTick& tick, TTally& tally) {
  ++tally.Values;
  const std::optional<std::uint64_t> fast = FastTickMultiple(parts, tick);
  if (!fast) {
    ++tally.Declined;
    return;
  }
  ++tally.Answered;
  const std::string exact = ExactTickMultiple(parts, tick);
  if (std::to_string(*fast) != exact && ++tally.Mismatches <= 10)
    std::printf("MISMATCH %s to %se-%d: fast %" PRIu64 ", exact %s\n", Describe(parts).c_str(), tick.Digits.c_str(),
                tick.Decimals, *fast, exact.c_str());
}

int Rows() {
  cli::TFileSource in(STDIN_FILENO, "the standard input");
  cli::TLineReader reader(in, cli::kMaxLineBytes);
  cli::TLine line;
  TTally digits, ticks;
  std::uint64_t rows = 0;
  while (reader.Next(line)) {
    const cli::CsvRecord record = cli::ParseCsvLine(line.Text, 6);
    if (record.FieldCount < 5) continue;
    const auto& f = record.Fields;
    const TRangeInput input{f[0], f[1], f[2], f[3] == "bear" ? TDirection::Bear : TDirection::Bull};
    std::optional<TTick> tick;
    if (record.FieldCount == 6) {
      if (const TParsed<TTick> parsed = ParseTick(f[5], '.')) tick = *parsed;
    }
    TRangeValues values;
    try {
      values = CalculateLevelValues(input, '.');
    } catch (const std::exception&) {
      continue;
    }
    ++rows;
    std::vector<TWorking> all{values.Range};
    all.insert(all.end(), values.Levels.begin(), values.Levels.end());
    for (const TWorking& value : all) {
      const TWorkingParts parts = SplitWorking(value);
      if (tick) CheckTick(parts, *tick, ticks);
      else if (parts.Significand != 0) CheckDigits(parts, digits);
    }
  }
  std::printf("%" PRIu64 " rows that calculate\n", rows);
  digits.Print("their non-zero values, without a tick");
  ticks.Print("their values, snapped to a tick");
  return digits.Mismatches + ticks.Mismatches == 0 ? 0 : 1;
}

int Ticks(std::uint64_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  TTally tally;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Ticks of 1 to 19 digits with 0 to 21 decimals; values from 2^-80 to
    // 2^80, where the fast road's limits lie.
    TTick tick;
    tick.Digits = std::to_string(1 + random() % 9);
    for (std::uint64_t k = random() % 19; k > 0; --k) tick.Digits += static_cast<char>('0' + random() % 10);
    tick.Decimals = static_cast<int>(random() % 22);
    const TWorkingParts parts{RandomSignificand(random, static_cast<TKind>(i % kKinds)),
                              static_cast<int>(random() % 161) - 80, false};
    CheckTick(parts, tick, tally);
  }
  tally.Print("tick multiples");
  return tally.Mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  const auto number = [&](int i, std::uint64_t otherwise) { return argc > i ? std::stoull(argv[i]) : otherwise; };
  if (mode == "random") return Random(number(2, 100000000), number(3, 20261217));
  if (mode == "edges") return Edges(static_cast<int>(number(2, 2000)));
  if (mode == "rows") return Rows();
  if (mode == "ticks") return Ticks(number(2, 10000000), number(3, 20261217));
  std::fprintf(stderr,
               "usage: compare_paths random [COUNT] [SEED] | edges [RANDOM_TIES] | rows | ticks [COUNT] [SEED]\n");
  return 2;
}
