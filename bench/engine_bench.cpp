// Engine throughput: reading, writing, whole calculations and the batch mode
// (the levels and the pivot points), each beside the C library's conversion
// of the same values with snprintf("%.17Le"), one or fifteen of them, as the
// yardstick of the run.
// bench/engine_figures.py runs it in interleaved rounds and gives medians
// and ratios.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/bench_rows.h"
#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/price_text.h"
#include "calc/ratios.h"
#include "calc/tick.h"
#include "cli/batch.h"
#include "tests/support/memory_streams.h"

namespace {

using namespace octaro;

// A calculation as the window makes it, and its fifteen values.
const TRangeInput kInput{"120.25", "100.5", "120.25", TDirection::Bear};
const TPrecision kTwoDecimals = TDecimals{2};

std::vector<TWorking> FifteenValues() {
  const TRangeValues values = CalculateLevelValues(kInput, '.');
  std::vector<TWorking> all{values.Range};
  all.insert(all.end(), values.Levels.begin(), values.Levels.end());
  return all;
}

// Values of every kind a result text takes: halves, a small negative, the
// scientific form, a third.
const TWorking kFormatValues[] = {10.5L, 117.5L, -0.00390625L, 99999999999948619776.0L, 113.33333L};

void BM_ParsePriceText(benchmark::State& state) {
  const char* const texts[] = {"12", " 1234.5678 ", "-0.00390625", "1.7E38", "400000"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParsePriceText(texts[i++ % 5], '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsePriceText);

void BM_Snprintf17Le(benchmark::State& state) {
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(kFormatValues[i++ % 5]));
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snprintf17Le);

void BM_FormatResultText(benchmark::State& state) {
  const int decimals = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatResultText(kFormatValues[i++ % 5], decimals, '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatResultText)->Arg(0)->Arg(2);

// The argument picks the tick: 0.25, 0.01, 0.0001 or 1/32.
void BM_FormatTickText(benchmark::State& state) {
  const char* const ticks[] = {"0.25", "0.01", "0.0001", "0.03125"};
  const TTick tick = *ParseTick(ticks[state.range(0)], '.');
  const std::vector<TWorking> values = FifteenValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatTickText(values[i++ % values.size()], tick, '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTickText)->DenseRange(0, 3);

void BM_FifteenSnprintf17Le(benchmark::State& state) {
  const std::vector<TWorking> values = FifteenValues();
  char text[64];
  for (auto _ : state) {
    for (const TWorking& value : values) {
      std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(value));
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FifteenSnprintf17Le);

// The argument picks the arithmetic: 0 classic, 1 decimal.
void BM_CalculateLevels(benchmark::State& state) {
  const auto arithmetic = static_cast<TArithmetic>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(CalculateLevels(kInput, kTwoDecimals, arithmetic, '.'));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateLevels)->Arg(0)->Arg(1);

// The batch's rows through the engine alone: the tick read and the
// calculation, the first error caught. Argument 0: as the window computes;
// 1: every row snapped to a tick.
void BM_EngineRows100k(benchmark::State& state) {
  const std::vector<bench::TBenchRow> rows = bench::BenchRows(state.range(0) == 1);
  for (auto _ : state) {
    for (const bench::TBenchRow& row : rows) {
      try {
        const TPrecision precision =
            row.Tick == nullptr ? TPrecision(TDecimals{row.Decimals}) : *ParseTick(row.Tick, '.');
        benchmark::DoNotOptimize(CalculateLevels(row.Input, precision, '.'));
      } catch (const std::exception& error) {
        benchmark::DoNotOptimize(error.what());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * bench::kBenchRowCount);
}
BENCHMARK(BM_EngineRows100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Output that only counts its bytes, as a file's buffer takes them: a
// string that grows to the whole output would time its own growth.
class TCountingSink : public cli::TSink {
 public:
  void Write(std::string_view bytes) override { Bytes += bytes.size(); }
  void Flush() override {}
  std::size_t Bytes = 0;
};

// The same rows through the batch mode, from CSV text to CSV text. The
// second argument picks the arithmetic: 0 classic, 1 decimal, 2 the one each
// row asks for.
void BM_Batch100k(benchmark::State& state) {
  const std::string input = bench::BenchRowsText(bench::BenchRows(state.range(0) == 1));
  cli::TBatchSettings settings{'.'};
  if (state.range(1) < 2) settings.Arithmetic = static_cast<TArithmetic>(state.range(1));
  for (auto _ : state) {
    cli::TStringSource in(input, 64 * 1024);
    TCountingSink out;
    benchmark::DoNotOptimize(cli::RunBatch(in, out, settings));
    benchmark::DoNotOptimize(out.Bytes);
  }
  state.SetItemsProcessed(state.iterations() * bench::kBenchRowCount);
}
BENCHMARK(BM_Batch100k)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The same rows as sessions, through the batch mode with pivot points. The
// first argument picks the ticks as BM_Batch100k's does, the second the kind
// (0 classic to 4 DeMark).
void BM_Batch100kPivots(benchmark::State& state) {
  const std::string input = bench::BenchSessionsText(bench::BenchRows(state.range(0) == 1));
  cli::TBatchSettings settings{'.'};
  settings.Pivots = kPivotKinds[static_cast<std::size_t>(state.range(1))];
  for (auto _ : state) {
    cli::TStringSource in(input, 64 * 1024);
    TCountingSink out;
    benchmark::DoNotOptimize(cli::RunBatch(in, out, settings));
    benchmark::DoNotOptimize(out.Bytes);
  }
  state.SetItemsProcessed(state.iterations() * bench::kBenchRowCount);
}
BENCHMARK(BM_Batch100kPivots)->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

// The same rows (without ticks) with a level set of N ratios: 0.01 to N/100.
// 14 is the standard ladder's count, for the ratio of the two.
void BM_Batch100kWithASet(benchmark::State& state) {
  const std::string input = bench::BenchRowsText(bench::BenchRows(false));
  TLevelSet set;
  for (int k = 1; k <= state.range(0); ++k) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "0.%02d", k);
    set.Ratios.push_back({ratio, ""});
  }
  cli::TBatchSettings settings;
  settings.Set = TPreparedSet(set);
  for (auto _ : state) {
    cli::TStringSource in(input, 64 * 1024);
    TCountingSink out;
    benchmark::DoNotOptimize(cli::RunBatch(in, out, settings));
    benchmark::DoNotOptimize(out.Bytes);
  }
  state.SetItemsProcessed(state.iterations() * bench::kBenchRowCount);
}
BENCHMARK(BM_Batch100kWithASet)->Arg(14)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
