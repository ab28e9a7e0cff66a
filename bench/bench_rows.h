#pragma once
// The batch benchmark's rows, as the engine takes them and as CSV text, so
// that the batch and the engine alone are timed on the same work.
#include <optional>
#include <string>
#include <vector>

#include "calc/levels.h"
#include "calc/tick.h"

namespace octaro::bench {

struct TBenchRow {
  TRangeInput Input;
  int Decimals = 0;
  const char* Tick = nullptr;  // none, or the tick's text
};

inline constexpr long long kBenchRowCount = 100000;

// Varied ranges, one in fifty of them failing (an invalid high price); with
// ticks, each row ends in one of four (the results are snapped to it).
inline std::vector<TBenchRow> BenchRows(bool ticks) {
  const char* const tickTexts[] = {"0.25", "0.01", "0.0001", "0.03125"};
  std::vector<TBenchRow> rows;
  for (long long i = 0; i < kBenchRowCount; ++i) {
    const long long low = 1000 + (i * 7919) % 90000;
    const long long high = low + 1 + (i * 104729) % 5000;
    TBenchRow row;
    if (i % 50 == 0) {
      row.Input = {"x" + std::to_string(high), std::to_string(low), "", TDirection::Bull};
    } else if (i % 2 == 0) {
      row.Input = {std::to_string(high) + '.' + std::to_string(i % 100), std::to_string(low), std::to_string(low),
                   TDirection::Bull};
      row.Decimals = 2;
    } else {
      row.Input = {std::to_string(high), std::to_string(low), std::to_string(high), TDirection::Bear};
    }
    if (ticks) row.Tick = tickTexts[i % 4];
    rows.push_back(std::move(row));
  }
  return rows;
}

// A row's last fields and its end: a tick takes the place of the
// decimals, which stay empty.
inline void AppendPrecision(std::string& text, const TBenchRow& row) {
  if (row.Tick != nullptr) text += std::string(",") + row.Tick;
  else text += std::to_string(row.Decimals);
  text += '\n';
}

// The rows as octaro-levels --batch reads them.
inline std::string BenchRowsText(const std::vector<TBenchRow>& rows) {
  std::string text;
  for (const TBenchRow& row : rows) {
    const TRangeInput& in = row.Input;
    text += in.HighText + ',' + in.LowText + ',' + in.StartText + ',' +
            (in.Direction == TDirection::Bear ? "bear," : "bull,");
    AppendPrecision(text, row);
  }
  return text;
}

// The same rows as sessions, as octaro-levels --batch --pivots reads them:
// the start price (else the low) as the close and the low as the open, so
// that a bear row closes above its open and a bull row at it.
inline std::string BenchSessionsText(const std::vector<TBenchRow>& rows) {
  std::string text;
  for (const TBenchRow& row : rows) {
    const TRangeInput& in = row.Input;
    text += in.HighText + ',' + in.LowText + ',' + (in.StartText.empty() ? in.LowText : in.StartText) + ',' +
            in.LowText + ',';
    AppendPrecision(text, row);
  }
  return text;
}

}  // namespace octaro::bench
