#include "system/desk.h"

#include <algorithm>
#include <span>
#include <utility>

namespace octaro::system {

namespace {

// Whole numbers with Round Prices, else as the instrument writes prices.
TPrecision RoundPricesPrecision(bool roundPrices, const TPrecision& instrument) {
  return roundPrices ? TPrecision{TDecimals{0}} : instrument;
}

// A new entry's identity; a kept one keeps its own.
template <typename TEntry>
void GiveIds(std::span<TEntry> entries) {
  for (TEntry& entry : entries)
    if (entry.Id.empty()) entry.Id = NewEntryId();
}

}  // namespace

TDesk::TDesk() : store_({}, DefaultSettings()) { Take(store_.Read()); }

TDesk::TDesk(std::filesystem::path file, TSettings read) : store_(std::move(file), std::move(read)) {
  Take(store_.Read());
  levelSetShown_ = store_.Read().LevelSetShown;
}

void TDesk::Pick(std::size_t index) { active_ = std::min(index, instruments_.size() - 1); }

void TDesk::SetInstruments(std::vector<TInstrument> instruments) {
  const std::string active = StandardActive() ? std::string() : Active().Id;
  instruments_ = std::move(instruments);
  // Standard has no identity: it is always first.
  GiveIds(std::span(instruments_).subspan(1));
  const auto found = std::find_if(instruments_.begin() + 1, instruments_.end(),
                                  [&](const TInstrument& instrument) { return instrument.Id == active; });
  active_ = active.empty() || found == instruments_.end() ? 0 : static_cast<std::size_t>(found - instruments_.begin());
}

std::vector<TLevelSet> TDesk::AllSets() const { return AllLevelSets(sets_); }

const TLevelSet& TDesk::ShownSet() const {
  const TLevelSet* shown = FindLevelSet(shown_, sets_);
  return shown != nullptr ? *shown : StandardLevelSet();
}

void TDesk::ShowSet(std::string_view name) {
  shown_ = FindLevelSet(name, sets_) != nullptr ? std::string(name) : StandardLevelSet().Name;
}

void TDesk::SetOwnSets(std::vector<TOwnSet> sets) {
  const auto shown =
      std::find_if(sets_.begin(), sets_.end(), [&](const TOwnSet& set) { return set.Set.Name == shown_; });
  const std::string id = shown == sets_.end() ? std::string() : shown->Id;
  sets_ = std::move(sets);
  GiveIds(std::span(sets_));
  const auto kept = std::find_if(sets_.begin(), sets_.end(), [&](const TOwnSet& set) { return set.Id == id; });
  if (!id.empty()) shown_ = kept == sets_.end() ? StandardLevelSet().Name : kept->Set.Name;
}

TPrecision TDesk::Precision(bool roundPrices) const { return RoundPricesPrecision(roundPrices, Active().Precision); }

TArithmetic TDesk::Arithmetic(bool roundPrices) const {
  return ArithmeticFor(Precision(roundPrices), StandardActive());
}

const TCalculation& TDesk::Calculate(const TRangeInput& input, bool roundPrices, char separator) {
  TCalculation calculation{input,     Active(), roundPrices, Precision(roundPrices), Arithmetic(roundPrices),
                           separator, {}};
  const TRangeOutput output = CalculateLevels(input, calculation.Precision, calculation.Arithmetic, separator);
  calculation.Results[0] = output.RangeText;
  std::copy(output.LevelTexts.begin(), output.LevelTexts.end(), calculation.Results.begin() + 1);
  return last_.emplace(std::move(calculation));
}

TSettings TDesk::Settings() const {
  TSettings settings;
  settings.Instruments = instruments_;
  settings.Active = Active().Name;
  settings.LevelSets = sets_;
  settings.ActiveLevelSet = ShownSet().Name;
  settings.LevelSetShown = levelSetShown_;
  return settings;
}

TDesk::TSync TDesk::Save() {
  TSync sync{store_.Save(Settings())};
  if (sync.File.Fault.empty()) sync.Changed = Take(sync.File.Settings);
  return sync;
}

TDesk::TSync TDesk::Refresh() {
  TSync sync{store_.Refresh(Settings())};
  sync.Changed = Take(sync.File.Settings);
  return sync;
}

std::string TDesk::SizeFault(const std::vector<TInstrument>& instruments) const {
  TSettings settings = Settings();
  settings.Instruments = instruments;
  return store_.SizeFault(settings);
}

std::string TDesk::SizeFault(const std::vector<TOwnSet>& sets) const {
  TSettings settings = Settings();
  settings.LevelSets = sets;
  return store_.SizeFault(settings);
}

bool TDesk::Take(const TSettings& settings) {
  const TSettings before = Settings();
  instruments_ = settings.Instruments;
  const auto active = std::find_if(instruments_.begin(), instruments_.end(),
                                   [&](const TInstrument& instrument) { return instrument.Name == settings.Active; });
  active_ = active == instruments_.end() ? 0 : static_cast<std::size_t>(active - instruments_.begin());
  sets_ = settings.LevelSets;
  ShowSet(settings.ActiveLevelSet);
  const TSettings after = Settings();
  return before.Instruments != after.Instruments || before.Active != after.Active ||
         before.LevelSets != after.LevelSets || before.ActiveLevelSet != after.ActiveLevelSet;
}

}  // namespace octaro::system
