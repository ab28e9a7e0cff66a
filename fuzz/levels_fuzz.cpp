// Any three texts, direction and rounding: either one of the three engine
// errors or fifteen bare texts that all read back. The same texts as a
// session's high, low and close, and a fourth, where given, as its open:
// either one of those errors or the pivot points of the kind the flags pick,
// bare texts that read back.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/levels.h"
#include "calc/pivots.h"
#include "fuzz/invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> parts;  // texts separated by '|'
  for (std::size_t start = 0;;) {
    const std::size_t bar = rest.find('|', start);
    parts.emplace_back(rest.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  const std::optional<std::string> open = parts.size() > 3 ? std::optional(parts[3]) : std::nullopt;
  parts.resize(std::max<std::size_t>(parts.size(), 3));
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
  const octaro::TPivotKind kind = octaro::kPivotKinds[(flags >> 3) % octaro::kPivotKinds.size()];
  if (octaro::NeedsOpen(kind) && !open) return 0;
  try {
    const octaro::TDecimals pivotDecimals{(flags >> 6) * 3};
    for (const octaro::TPivotValue& level :
         octaro::CalculatePivots({parts[0], parts[1], parts[2], open}, kind, pivotDecimals, separator))
      octaro::fuzz::CheckResultText(level.Text, separator);
  } catch (const octaro::EInvalidPriceText&) {
  } catch (const octaro::EPriceOverflow&) {
  } catch (const octaro::EHighNotAboveLow&) {
  }
  return 0;
}
