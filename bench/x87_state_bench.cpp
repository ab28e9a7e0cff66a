// What the engine's own setting of the x87 unit costs a calculation: with
// the unit already in the working state (the usual case: one read of the
// control word) and with it left at 53 bits (saved, set and put back).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calc/levels.h"
#include "calc/working.h"

namespace {

void SetControlWord(std::uint16_t control) { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory"); }

constexpr std::uint16_t kStandard = 0x037F;
constexpr std::uint16_t k53Bits = 0x027F;

std::uint16_t ControlFor(const benchmark::State& state) { return state.range(0) == 0 ? kStandard : k53Bits; }

void BM_WorkingArithmetic(benchmark::State& state) {
  SetControlWord(ControlFor(state));
  for (auto _ : state) {
    const octaro::TWorkingArithmetic arithmetic;
    benchmark::ClobberMemory();
  }
  SetControlWord(kStandard);
}
BENCHMARK(BM_WorkingArithmetic)->ArgName("at53bits")->Arg(0)->Arg(1);

void BM_CalculateLevels(benchmark::State& state) {
  const octaro::TRangeInput input{"120.25", "100.5", "120.25", octaro::TDirection::Bear};
  SetControlWord(ControlFor(state));
  for (auto _ : state) benchmark::DoNotOptimize(octaro::CalculateLevels(input, octaro::TDecimals{2}, '.'));
  SetControlWord(kStandard);
}
BENCHMARK(BM_CalculateLevels)->ArgName("at53bits")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
