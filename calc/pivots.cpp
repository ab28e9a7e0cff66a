#include "calc/pivots.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

#include "calc/errors.h"
#include "calc/exact_decimal.h"
#include "calc/price_text.h"

namespace octaro {

// The pivot points' own steps, beside the shared ones.
namespace exact {
namespace {

// A whole multiple of the high, the low and the close, summed.
struct TPriceSum {
  int High = 0;
  int Low = 0;
  int Close = 0;
};

// A level as whole numbers of the prices over its kind's divisor:
// (X * Times + Offset) / Divisor, X being the kind's sum of the prices.
struct TPivotRow {
  TPivotLevel Level;
  int Times = 0;
  TPriceSum Offset;
};

template <std::size_t N>
constexpr std::array<TPivotLevel, N> LevelsOf(const std::array<TPivotRow, N>& rows) {
  std::array<TPivotLevel, N> levels{};
  for (std::size_t i = 0; i < N; ++i) levels[i] = rows[i].Level;
  return levels;
}

// Over 3, X = H + L + C: R3 = H + 2(P - L) = (2X + 3H - 6L) / 3, and so on.
constexpr std::array<TPivotRow, 7> kClassicRows{{
    {{"R3", "R3 = H + 2(P − L)"}, 2, {3, -6, 0}},
    {{"R2", "R2 = P + (H − L)"}, 1, {3, -3, 0}},
    {{"R1", "R1 = 2P − L"}, 2, {0, -3, 0}},
    {{"P", "P = (H + L + C) / 3"}, 1, {}},
    {{"S1", "S1 = 2P − H"}, 2, {-3, 0, 0}},
    {{"S2", "S2 = P − (H − L)"}, 1, {-3, 3, 0}},
    {{"S3", "S3 = L − 2(H − P)"}, 2, {-6, 3, 0}},
}};
// Over 4, X = H + L + 2C.
constexpr std::array<TPivotRow, 5> kWoodieRows{{
    {{"R2", "R2 = P + (H − L)"}, 1, {4, -4, 0}},
    {{"R1", "R1 = 2P − L"}, 2, {0, -4, 0}},
    {{"P", "P = (H + L + 2C) / 4"}, 1, {}},
    {{"S1", "S1 = 2P − H"}, 2, {-4, 0, 0}},
    {{"S2", "S2 = P − (H − L)"}, 1, {-4, 4, 0}},
}};
// Over 120, X = H + L + C: 1.1 / 12 is 11 / 120, 1.1 / 2 is 66 / 120.
constexpr std::array<TPivotRow, 9> kCamarillaRows{{
    {{"R4", "R4 = C + (H − L) × 1.1 / 2"}, 0, {66, -66, 120}},
    {{"R3", "R3 = C + (H − L) × 1.1 / 4"}, 0, {33, -33, 120}},
    {{"R2", "R2 = C + (H − L) × 1.1 / 6"}, 0, {22, -22, 120}},
    {{"R1", "R1 = C + (H − L) × 1.1 / 12"}, 0, {11, -11, 120}},
    {{"P", "P = (H + L + C) / 3"}, 40, {}},
    {{"S1", "S1 = C − (H − L) × 1.1 / 12"}, 0, {-11, 11, 120}},
    {{"S2", "S2 = C − (H − L) × 1.1 / 6"}, 0, {-22, 22, 120}},
    {{"S3", "S3 = C − (H − L) × 1.1 / 4"}, 0, {-33, 33, 120}},
    {{"S4", "S4 = C − (H − L) × 1.1 / 2"}, 0, {-66, 66, 120}},
}};
// Over 3000, X = H + L + C: 0.382 is 1146 / 3000.
constexpr std::array<TPivotRow, 7> kFibonacciRows{{
    {{"R3", "R3 = P + (H − L)"}, 1000, {3000, -3000, 0}},
    {{"R2", "R2 = P + 0.618 × (H − L)"}, 1000, {1854, -1854, 0}},
    {{"R1", "R1 = P + 0.382 × (H − L)"}, 1000, {1146, -1146, 0}},
    {{"P", "P = (H + L + C) / 3"}, 1000, {}},
    {{"S1", "S1 = P − 0.382 × (H − L)"}, 1000, {-1146, 1146, 0}},
    {{"S2", "S2 = P − 0.618 × (H − L)"}, 1000, {-1854, 1854, 0}},
    {{"S3", "S3 = P − (H − L)"}, 1000, {-3000, 3000, 0}},
}};
// Over 4, X as the close and the open decide.
constexpr std::array<TPivotRow, 3> kDeMarkRows{{
    {{"R1", "R1 = X / 2 − L"}, 2, {0, -4, 0}},
    {{"P", "P = X / 4"}, 1, {}},
    {{"S1", "S1 = X / 2 − H"}, 2, {-4, 0, 0}},
}};

constexpr auto kClassicLevels = LevelsOf(kClassicRows);
constexpr auto kWoodieLevels = LevelsOf(kWoodieRows);
constexpr auto kCamarillaLevels = LevelsOf(kCamarillaRows);
constexpr auto kFibonacciLevels = LevelsOf(kFibonacciRows);
constexpr auto kDeMarkLevels = LevelsOf(kDeMarkRows);

// DeMark's X: the close below the open weighs the low, above it the high.
struct TDeMarkSum {
  TPriceSum X;
  std::string_view Text;
};
constexpr TDeMarkSum kCloseBelowOpen{{1, 2, 1}, "X = H + 2L + C (C < O)"};
constexpr TDeMarkSum kCloseAboveOpen{{2, 1, 1}, "X = 2H + L + C (C > O)"};
constexpr TDeMarkSum kCloseAtOpen{{1, 1, 2}, "X = H + L + 2C (C = O)"};

struct TPivotKindRows {
  TPivotKind Kind;
  std::string_view Name;
  TPriceSum X;  // DeMark's: by the close and the open
  unsigned Divisor;
  std::span<const TPivotRow> Rows;
  std::span<const TPivotLevel> Levels;
};

constexpr std::array<TPivotKindRows, 5> kKinds{{
    {TPivotKind::Classic, "classic", {1, 1, 1}, 3, kClassicRows, kClassicLevels},
    {TPivotKind::Woodie, "woodie", {1, 1, 2}, 4, kWoodieRows, kWoodieLevels},
    {TPivotKind::Camarilla, "camarilla", {1, 1, 1}, 120, kCamarillaRows, kCamarillaLevels},
    {TPivotKind::Fibonacci, "fibonacci", {1, 1, 1}, 3000, kFibonacciRows, kFibonacciLevels},
    {TPivotKind::DeMark, "demark", {}, 4, kDeMarkRows, kDeMarkLevels},
}};
static_assert(kCamarillaRows.size() == kMaxPivotLevels && kMaxPivotLevels <= TResultTexts::kMaxTexts);
static_assert([] {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (kKinds[i].Kind != kPivotKinds[i] || static_cast<std::size_t>(kPivotKinds[i]) != i) return false;
  return true;
}());  // RowsOf finds a kind's rows by its number

const TPivotKindRows& RowsOf(TPivotKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

// The prices as read; the open zero where it is not given.
struct TPivotPrices {
  TExactPrice High, Low, Close, Open;
};

TPivotPrices ReadPrices(const TPivotInput& input, TPivotKind kind, char separator) {
  if (NeedsOpen(kind) && !input.OpenText) throw std::invalid_argument("DeMark pivots need the open price");
  TPivotPrices prices;
  ReadExactPrice(input.LowText, separator, prices.Low);
  ReadExactPrice(input.HighText, separator, prices.High);
  CheckRange(input.HighText, input.LowText, prices.High, prices.Low, separator);
  ReadExactPrice(input.CloseText, separator, prices.Close);
  if (input.OpenText) ReadExactPrice(*input.OpenText, separator, prices.Open);
  return prices;
}

// Each level's multiple of the unit, from the top down, or false where a
// step would overflow these integers; with DeMark's X, where it has one.
// Throws EHighNotAboveLow.
template <typename TInt>
bool PivotMultiples(const TPivotPrices& prices, const TPivotKindRows& kind, const TUnit& unit, TInt* multiples,
                    const TDeMarkSum*& deMark) {
  const bool usesOpen = NeedsOpen(kind.Kind);
  // Every price a whole number of 10^exponent.
  long exponent = LONG_MAX;
  for (const TExactPrice* price : {&prices.High, &prices.Low, &prices.Close, usesOpen ? &prices.Open : nullptr})
    if (price != nullptr && !price->Significant.empty()) exponent = std::min(exponent, price->Power);
  if (exponent == LONG_MAX) exponent = 0;
  TInt h, l, c, o = 0;
  if (!Scaled(prices.High, exponent, h) || !Scaled(prices.Low, exponent, l) || !Scaled(prices.Close, exponent, c) ||
      (usesOpen && !Scaled(prices.Open, exponent, o)))
    return false;
  if (!(h > l)) throw EHighNotAboveLow();
  TPriceSum x = kind.X;
  if (usesOpen) {
    deMark = c < o ? &kCloseBelowOpen : c > o ? &kCloseAboveOpen : &kCloseAtOpen;
    x = deMark->X;
  }
  TInt step = 0;
  FromDigits(unit.Digits, step);
  for (std::size_t i = 0; i < kind.Rows.size(); ++i) {
    const TPivotRow& row = kind.Rows[i];
    // (byHigh H + byLow L + byClose C) * 10^exponent / Divisor
    const TInt byHigh(row.Times * x.High + row.Offset.High), byLow(row.Times * x.Low + row.Offset.Low),
        byClose(row.Times * x.Close + row.Offset.Close);
    TInt high, low, close, sum, level;
    if (!Multiply(byHigh, h, high) || !Multiply(byLow, l, low) || !Multiply(byClose, c, close) ||
        !Add(high, low, sum) || !Add(sum, close, level) ||
        !RoundedMultiple(level, exponent, kind.Divisor, step, unit.Decimals, multiples[i]))
      return false;
  }
  return true;
}

// The levels' texts into `texts`, in 64-bit integers where every step fits,
// else 128-bit, else big ones; DeMark's X where it has one.
const TDeMarkSum* WritePivotTexts(const TPivotInput& input, TPivotKind kind, const TPrecision& precision,
                                  char separator, TResultTexts& texts) {
  const TPivotPrices prices = ReadPrices(input, kind, separator);
  const TPivotKindRows& rows = RowsOf(kind);
  const TUnit unit = UnitOf(precision);
  const std::size_t count = rows.Rows.size();
  const TDeMarkSum* deMark = nullptr;
  std::array<std::int64_t, kMaxPivotLevels> narrow;
  if (PivotMultiples<std::int64_t>(prices, rows, unit, narrow.data(), deMark)) {
    WriteTexts<std::int64_t>(std::span(narrow.data(), count), unit.Decimals, separator, texts);
    return deMark;
  }
  std::array<TInt128, kMaxPivotLevels> wide;
  if (PivotMultiples<TInt128>(prices, rows, unit, wide.data(), deMark)) {
    WriteTexts<TInt128>(std::span(wide.data(), count), unit.Decimals, separator, texts);
    return deMark;
  }
  std::array<TBig, kMaxPivotLevels> big;
  PivotMultiples<TBig>(prices, rows, unit, big.data(), deMark);
  WriteTexts(std::span<const TBig>(big.data(), count), unit.Decimals, separator, texts);
  return deMark;
}

// A text of ours, so a number, and far inside the working range: where a
// chart puts its level.
TWorking DrawnValue(std::string_view text, char separator) {
  const std::optional<TDecimalText> number = ReadDecimalText(text, separator);
  if (number->Significant.empty()) return 0;
  const TWorking magnitude = *ScaleDecimal(number->Significant, number->Power);
  return number->Negative ? -magnitude : magnitude;
}

}  // namespace
}  // namespace exact

std::string_view PivotKindName(TPivotKind kind) { return exact::RowsOf(kind).Name; }

TParsed<TPivotKind> ParsePivotKind(std::string_view name) {
  for (const TPivotKind kind : kPivotKinds)
    if (name == PivotKindName(kind)) return kind;
  return TParseFault{TFault::NotAPivotKind, std::string(name)};
}

bool NeedsOpen(TPivotKind kind) { return kind == TPivotKind::DeMark; }

std::span<const TPivotLevel> PivotLevels(TPivotKind kind) { return exact::RowsOf(kind).Levels; }

void CalculatePivotTexts(const TPivotInput& input, TPivotKind kind, const TPrecision& precision, char separator,
                         TResultTexts& texts) {
  exact::WritePivotTexts(input, kind, precision, separator, texts);
}

std::vector<TPivotValue> CalculatePivots(const TPivotInput& input, TPivotKind kind, const TPrecision& precision,
                                         char separator) {
  const std::span<const TPivotLevel> levels = PivotLevels(kind);
  std::vector<TPivotValue> values(levels.size());
  TResultTexts texts;
  const exact::TDeMarkSum* deMark = exact::WritePivotTexts(input, kind, precision, separator, texts);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    values[i].Text = texts[i];
    values[i].Value = exact::DrawnValue(texts[i], separator);
    values[i].Name = levels[i].Name;
    values[i].Formula = WithSeparator(std::string(levels[i].Formula), separator);
    if (deMark != nullptr) values[i].Formula += ", " + std::string(deMark->Text);
  }
  return values;
}

}  // namespace octaro
