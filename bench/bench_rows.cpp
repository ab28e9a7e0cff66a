// Writes the batch benchmark's rows (bench/bench_rows.h) as CSV, to time
// whole octaro-levels --batch runs on them.
//
// usage: bench_rows [--ticks] > rows.csv
#include <cstdio>
#include <string_view>

#include "bench/bench_rows.h"

int main(int argc, char** argv) {
  const bool ticks = argc == 2 && std::string_view(argv[1]) == "--ticks";
  const std::string text = octaro::bench::BenchRowsText(octaro::bench::BenchRows(ticks));
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
