/*
 * Checks the rules for instrument names and then holds the built-in list to those same rules,
 * along with the text each instrument is shown as.
 */
#include "system/instruments.h"

#include <gtest/gtest.h>

namespace octaro::system {
namespace {

TEST(InstrumentNameFault, NamesWhyANameIsRefused) {
  const std::vector<std::string> others{"Standard", "EUR/USD"};
  // The last row is malformed UTF-8: C3 opens a two-byte character, but 28 cannot continue one.
  const struct {
    std::string name;
    const char* fault;  // a part of the phrase; empty: the name is taken
  } cases[] = {
      {"ES", ""},
      {"Crude \\ oil", ""},
      {"Gold \u00B7 spot", ""},
      {std::string(64, 'x'), ""},
      {"", "is empty"},
      {"EUR/USD", "already an instrument named 'EUR/USD'"},
      {"Standard", "already an instrument named 'Standard'"},
      {std::string(65, 'x'), "longer than 64 characters"},
      {" ES", "begins or ends with a blank"},
      {"ES ", "begins or ends with a blank"},
      {"E\tS", "cannot be seen"},
      {"E\nS", "cannot be seen"},
      {"ES\u200B", "cannot be seen"},
      {"\xC3\x28", "cannot be seen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = InstrumentNameFault(c.name, others);
    // The empty case needs its own check, since find("") succeeds in any string and would let an
    // unexpected fault pass.
    if (*c.fault == '\0') EXPECT_EQ(fault, "");
    else EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  // 64 characters of two bytes each are 64 characters, not 128.
  std::string accented;
  for (int i = 0; i < 64; ++i) accented += "\u00E9";
  EXPECT_EQ(InstrumentNameFault(accented, others), "");
  // One more makes 65 characters, just past the limit.
  EXPECT_NE(InstrumentNameFault(accented + "\u00E9", others), "");
}

TEST(DefaultInstruments, StandardFirstThenReadyMadeOnesWithValidNames) {
  const std::vector<TInstrument> instruments = DefaultInstruments();
  ASSERT_FALSE(instruments.empty());
  EXPECT_EQ(InstrumentText(instruments.front(), '.'), "Standard \u00B7 2 decimals");
  std::vector<std::string> written, names;
  for (const TInstrument& instrument : instruments) {
    // Only the names before this one are in the list, so a duplicate fails here while no name is
    // compared with itself.
    EXPECT_EQ(InstrumentNameFault(instrument.Name, names), "");
    names.push_back(instrument.Name);
    // A comma is passed to show that the separator comes from the argument: a tick of 0.25 reads
    // "0,25".
    written.push_back(InstrumentText(instrument, ','));
  }
  EXPECT_EQ(written, (std::vector<std::string>{"Standard \u00B7 2 decimals", "EUR/USD \u00B7 5 decimals",
                                               "USD/JPY \u00B7 3 decimals", "ES \u00B7 tick 0,25",
                                               "CL \u00B7 tick 0,01", "ZN \u00B7 tick 0,015625"}));
  // One takes the singular, zero the plural.
  EXPECT_EQ(PrecisionText(TDecimals{1}, '.'), "1 decimal");
  EXPECT_EQ(PrecisionText(TDecimals{0}, '.'), "0 decimals");
}

}  // namespace
}  // namespace octaro::system
