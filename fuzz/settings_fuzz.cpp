// Any text as a settings file: Standard first and alone of its name, only
// valid and distinct instruments beyond it and no more than allowed, an
// active one among them, the ready-made ones when the file is refused, and
// nothing in a message that could act on a terminal. Written again, the
// settings read back the same, with all that was kept, and a second writing
// is the first byte for byte; merged with the defaults, names stay distinct.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/invariants.h"
#include "system/settings_file.h"
#include "system/settings_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace octaro::system;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TSettings settings = SettingsFromText(text);
  const std::string input(text);
  octaro::fuzz::Require(!settings.Instruments.empty() && settings.Instruments[0].Name == kStandardName &&
                            PrecisionText(settings.Instruments[0].Precision, '.') == "2 decimals",
                        "Standard is not first", input);
  octaro::fuzz::Require(settings.Instruments.size() <= kMaxInstruments + 1, "too many instruments", input);
  std::vector<std::string> names{std::string(kStandardName)};
  for (std::size_t i = 1; i < settings.Instruments.size(); ++i) {
    const std::string& name = settings.Instruments[i].Name;
    octaro::fuzz::Require(InstrumentNameFault(name, names).empty(), "a name kept that is not valid", name);
    names.push_back(name);
  }
  octaro::fuzz::Require(std::find(names.begin(), names.end(), settings.Active) != names.end(),
                        "the active instrument is not among them", settings.Active);
  if (!settings.Problem.empty())
    octaro::fuzz::Require(settings.Skipped.empty() && settings.Instruments.size() == DefaultInstruments().size(),
                          "a refused file gave more than the ready-made instruments", input);
  const std::string report = SettingsReport("octaro.ini", settings);
  octaro::fuzz::Require(report.empty() == settings.ReadInFull(), "a report for a file read in full, or none", report);
  const bool plain = std::none_of(report.begin(), report.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n') || byte == 0x7F;
  });
  octaro::fuzz::Require(plain, "a control character in the report", report);

  const std::string written = SettingsText(settings);
  const TSettings again = SettingsFromText(written);
  octaro::fuzz::Require(again.Problem.empty(), "the settings written are not read", written);
  // A refused entry is written back after the valid ones, with the next
  // number: only its number may change.
  const auto refusedKeys = [](const std::vector<TRefusedEntry>& entries) {
    std::vector<std::vector<TKeptKey>> keys;
    for (const TRefusedEntry& entry : entries) keys.push_back(entry.Keys);
    return keys;
  };
  const TKept& kept = settings.Kept;
  octaro::fuzz::Require(again.Instruments == settings.Instruments && again.LevelSets == settings.LevelSets &&
                            again.Active == settings.Active && again.ActiveLevelSet == settings.ActiveLevelSet &&
                            again.LevelSetShown == settings.LevelSetShown && again.Kept.Keys == kept.Keys &&
                            again.Kept.InstrumentKeys == kept.InstrumentKeys &&
                            again.Kept.LevelSetKeys == kept.LevelSetKeys &&
                            refusedKeys(again.Kept.RefusedInstruments) == refusedKeys(kept.RefusedInstruments) &&
                            refusedKeys(again.Kept.RefusedLevelSets) == refusedKeys(kept.RefusedLevelSets),
                        "the settings written read back otherwise", written);
  octaro::fuzz::Require(SettingsText(again) == written, "a second writing differs from the first", written);

  const TMerged merged = MergeSettings(DefaultSettings(), DefaultSettings(), settings);
  std::vector<std::string> mergedNames;
  for (const TInstrument& instrument : merged.Settings.Instruments) {
    octaro::fuzz::Require(InstrumentNameFault(instrument.Name, mergedNames).empty(), "a merge made a name twice",
                          instrument.Name);
    mergedNames.push_back(instrument.Name);
  }
  return 0;
}
