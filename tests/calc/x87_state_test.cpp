// The engine's digits do not depend on the state in which the caller, a
// library or a new thread left the x87 unit, and the caller gets its state
// back unchanged.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "calc/levels.h"
#include "calc/working.h"
#include "tests/support/nearest_working.h"

namespace octaro {
namespace {

#if OCTARO_SOFTWARE_WORKING
TEST(X87State, DoesNotApply) { GTEST_SKIP() << "the software working format does not use the x87 unit"; }
#else

std::uint16_t ControlWord() {
  std::uint16_t control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control) : : "memory");
  return control;
}

// Pending flags cleared first, as a library that unmasks an exception does:
// otherwise the next operation would raise it at once.
void SetControlWord(std::uint16_t control) { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory"); }

// What the C runtime leaves on the main thread: 64 bits, to nearest, masked.
constexpr std::uint16_t kStandard = 0x037F;

struct TState {
  const char* Name;
  std::uint16_t Control;
};

// 53 bits is what Windows gives a new thread, and what graphics runtimes set.
constexpr TState kForeignStates[] = {
    {"53-bit precision", 0x027F},
    {"24-bit precision", 0x007F},
    {"rounding down", 0x077F},
    {"rounding toward zero", 0x0F7F},
    {"the inexact exception unmasked", 0x035F},
};

// Ranges whose texts change when the unit works with fewer bits (the first
// two) or rounds in another direction (the last two).
const struct {
  TRangeInput Input;
  TDecimals Decimals;
} kInputs[] = {
    {{"1E20", "0", "", TDirection::Bull}, {0}},
    {{"120.25", "100.5", "120.25", TDirection::Bear}, {2}},
    {{"11.428160E18", "2.125694E18", "", TDirection::Bull}, {0}},
    {{"8.869160E18", "1.114764E18", "1.592520E17", TDirection::Bear}, {2}},
};

// The fifteen texts of every input, one after the other.
using TTexts = std::vector<std::string>;

TTexts CalculateAll() {
  TTexts texts;
  for (const auto& [input, decimals] : kInputs) {
    const TRangeOutput output = CalculateLevels(input, decimals, '.');
    texts.push_back(output.RangeText);
    texts.insert(texts.end(), output.LevelTexts.begin(), output.LevelTexts.end());
  }
  return texts;
}

// Everything between setting the state and putting the standard one back is
// the engine's own: the checks come after.
struct TRun {
  TTexts Texts;
  std::uint16_t ControlAfter;
};
TRun CalculateAllIn(std::uint16_t control) {
  SetControlWord(control);
  TRun run{CalculateAll(), 0};
  run.ControlAfter = ControlWord();
  SetControlWord(kStandard);
  return run;
}

// One product the checks can see change: 0.1 * 3 to 64 bits and to less.
long double ProductIn(std::uint16_t control) {
  volatile long double a = 0.1L;
  volatile long double b = 3.0L;
  SetControlWord(control);
  volatile long double product = a * b;
  SetControlWord(kStandard);
  return product;
}

void PrintTo(const TState& state, std::ostream* out) { *out << state.Name; }

class X87State : public ::testing::TestWithParam<TState> {
 protected:
  void SetUp() override { ASSERT_EQ(ControlWord(), kStandard); }
};

TEST_P(X87State, GivesTheSameDigitsAndLeavesTheCallersStateAlone) {
  const TTexts expected = CalculateAll();
  const TRun run = CalculateAllIn(GetParam().Control);
  EXPECT_EQ(run.ControlAfter, GetParam().Control);
  EXPECT_EQ(run.Texts, expected);
}

std::string StateName(const ::testing::TestParamInfo<TState>& state) {
  std::string name = state.param.Name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}
INSTANTIATE_TEST_SUITE_P(ForeignStates, X87State, ::testing::ValuesIn(kForeignStates), StateName);

// Without the engine's own setting these states would change the digits: the
// test above would otherwise prove nothing.
TEST(X87StateCheck, ReducedPrecisionAndOtherRoundingChangeAProduct) {
  const long double standard = ProductIn(kStandard);
  for (const TState& state : kForeignStates) {
    if ((state.Control & 0x0F00) == (kStandard & 0x0F00)) continue;  // only the exception mask differs
    SCOPED_TRACE(state.Name);
    EXPECT_NE(ProductIn(state.Control), standard);
  }
}

// Whole numbers of up to 64 bits become working values exactly, whatever
// the unit's state: from 2^63 on a plain conversion adds 2^64 to a signed
// reading, which at 53 bits rounds.
TEST(X87StateCheck, SixtyFourBitIntegersConvertExactlyAt53Bits) {
  for (const std::uint64_t whole :
       {std::uint64_t{1}, (std::uint64_t{1} << 63) - 1, std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1,
        std::uint64_t{9999999999999999999U}, ~std::uint64_t{0}}) {
    SCOPED_TRACE(whole);
    const int shift = std::countl_zero(whole);
    const TWorking expected = JoinWorking({whole << shift, 63 - shift, false});
    // Pinned between the two settings: the integer comes out of a barrier
    // after the first, the value goes into one before the second.
    std::uint64_t pinned = whole;
    SetControlWord(0x027F);
    __asm__ volatile("" : "+r"(pinned));
    TWorking converted = pinned;
    __asm__ volatile("" : "+m"(converted));
    SetControlWord(kStandard);
    EXPECT_EQ(converted, expected);
  }
}

TEST(X87StateThread, ANewThreadGivesTheSameDigits) {
  const TTexts expected = CalculateAll();
  TTexts fresh, reduced;
  std::uint16_t reducedAfter = 0;
  std::thread([&] { fresh = CalculateAll(); }).join();
  std::thread([&] {
    const TRun run = CalculateAllIn(0x027F);
    reduced = run.Texts;
    reducedAfter = run.ControlAfter;
  }).join();
  EXPECT_EQ(fresh, expected);
  EXPECT_EQ(reduced, expected);
  EXPECT_EQ(reducedAfter, 0x027F);
}

#endif

}  // namespace
}  // namespace octaro
