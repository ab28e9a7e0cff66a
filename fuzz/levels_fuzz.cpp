// Any three texts, direction and rounding: either one of the three engine
// errors or fifteen bare texts that all read back.
#include <cstdint>
#include <string_view>

#include "calc/levels.h"
#include "fuzz/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string parts[3];
  for (std::string& part : parts) {  // texts separated by '|'
    const auto bar = rest.find('|');
    part = std::string(rest.substr(0, bar));
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  const octaro::TRangeInput input{parts[0], parts[1], parts[2],
                                  (flags & 1) ? octaro::TDirection::Bear : octaro::TDirection::Bull};
  const octaro::TDecimals decimals{(flags & 2) != 0 ? 0 : 2};
  const char separator = (flags & 4) ? ',' : '.';
  try {
    const octaro::TRangeOutput output = octaro::CalculateLevels(input, decimals, separator);
    octaro::fuzz::CheckResultText(output.RangeText, separator);
    for (const std::string& text : output.LevelTexts) octaro::fuzz::CheckResultText(text, separator);
  } catch (const octaro::EInvalidPriceText&) {
  } catch (const octaro::EPriceOverflow&) {
  } catch (const octaro::EHighNotAboveLow&) {
  }
  return 0;
}
