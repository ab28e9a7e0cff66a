// Engine throughput: reading, writing, whole calculations and the batch mode.
#include <benchmark/benchmark.h>

#include <sstream>

#include "calc/levels.h"
#include "calc/price_text.h"
#include "cli/batch.h"
#include "tests/support/memory_streams.h"

namespace {

void BM_ParsePriceText(benchmark::State& state) {
  const char* const texts[] = {"12", " 1234.5678 ", "-0.00390625", "1.7E38", "400000"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(octaro::ParsePriceText(texts[i++ % 5], '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsePriceText);

void BM_FormatResultText(benchmark::State& state) {
  const octaro::TWorking values[] = {10.5L, 117.5L, -0.00390625L, 99999999999948619776.0L, 113.33333L};
  const int decimals = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(octaro::FormatResultText(values[i++ % 5], decimals, '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatResultText)->Arg(0)->Arg(2);

void BM_CalculateLevels(benchmark::State& state) {
  const octaro::TRangeInput input{"120.25", "100.5", "120.25", octaro::TDirection::Bear, false};
  for (auto _ : state) benchmark::DoNotOptimize(octaro::CalculateLevels(input, '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateLevels);

// 100,000 rows of varied ranges, one in fifty of them failing; with a tick,
// each row ends in one of four (the results are snapped to it) instead of
// giving decimals.
std::string BatchInput(bool ticks) {
  const char* const tickTexts[] = {",0.25", ",0.01", ",0.0001", ",0.03125"};
  std::ostringstream rows;
  for (long long i = 0; i < 100000; ++i) {
    const long long low = 1000 + (i * 7919) % 90000;
    const long long high = low + 1 + (i * 104729) % 5000;
    const char* whole = ticks ? "" : "0";
    const char* two = ticks ? "" : "2";
    if (i % 50 == 0) rows << "x" << high << ',' << low << ",,bull," << whole;
    else if (i % 2 == 0) rows << high << '.' << i % 100 << ',' << low << ',' << low << ",bull," << two;
    else rows << high << ',' << low << ',' << high << ",bear," << whole;
    rows << (ticks ? tickTexts[i % 4] : "") << '\n';
  }
  return rows.str();
}

// Argument 0: as the window computes; 1: every row snapped to a tick.
void BM_Batch100k(benchmark::State& state) {
  const std::string input = BatchInput(state.range(0) == 1);
  for (auto _ : state) {
    octaro::cli::TStringSource in(input, 64 * 1024);
    octaro::cli::TStringSink out;
    benchmark::DoNotOptimize(octaro::cli::RunBatch(in, out, {'.'}));
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Batch100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
