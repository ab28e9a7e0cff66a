#include "system/instruments.h"

#include <algorithm>

#include "calc/tick.h"
#include "calc/visible_text.h"

namespace octaro::system {

namespace {

TTick ReadyMadeTick(std::string_view text) { return *ParseTick(text, '.'); }

}  // namespace

TInstrument StandardInstrument() { return {std::string(kStandardName), TDecimals{2}}; }

std::vector<TInstrument> DefaultInstruments() {
  return {StandardInstrument(),          {"EUR/USD", TDecimals{5}},     {"USD/JPY", TDecimals{3}},
          {"ES", ReadyMadeTick("0.25")}, {"CL", ReadyMadeTick("0.01")}, {"ZN", ReadyMadeTick("0.015625")}};
}

std::string PrecisionText(const TPrecision& precision, char separator, bool brief) {
  if (const auto* tick = std::get_if<TTick>(&precision)) return "tick " + TickText(*tick, separator);
  const int count = std::get<TDecimals>(precision).Count;
  return std::to_string(count) + (brief ? " dp" : count == 1 ? " decimal" : " decimals");
}

std::string InstrumentText(const TInstrument& instrument, char separator) {
  return instrument.Name + " \u00B7 " + PrecisionText(instrument.Precision, separator);
}

std::string InstrumentNameFault(std::string_view name, const std::vector<std::string>& others) {
  return NameFault(name, others, "an instrument");
}

bool SameInstrument(const TInstrument& a, const TInstrument& b) {
  return a.Name == b.Name && a.Precision == b.Precision && a.Id == b.Id;
}

bool SameInstruments(const std::vector<TInstrument>& a, const std::vector<TInstrument>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameInstrument);
}

std::string KeptPriceFault(std::string_view text) {
  if (CharacterCount(text) > kMaxKeptPriceLength)
    return "the price is longer than " + std::to_string(kMaxKeptPriceLength) + " characters";
  if (!AllVisible(text)) return "the price " + Quoted(text) + " holds a character that cannot be seen";
  return {};
}

}  // namespace octaro::system
