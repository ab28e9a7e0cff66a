#include "system/desk.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <utility>

#include "calc/price_text.h"
#include "calc/tick.h"
#include "system/pivot_sets.h"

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

// The texts KeptPriceFault refuses cleared; the first fault, or empty.
std::string KeptTexts(std::initializer_list<std::string*> texts) {
  std::string fault;
  for (std::string* text : texts) {
    std::string refused = KeptPriceFault(*text);
    if (refused.empty()) continue;
    if (fault.empty()) fault = std::move(refused);
    text->clear();
  }
  return fault;
}

}  // namespace

TDesk::TDesk() : store_({}, DefaultSettings()) { Take(store_.Read()); }

TDesk::TDesk(std::filesystem::path file, TSettings read) : store_(std::move(file), std::move(read)) {
  Take(store_.Read());
  levelSetShown_ = store_.Read().LevelSetShown;
  fileSaved_ = store_.Read().Exists && store_.Read().ReadInFull() && !store_.Read().CopyFirst;
}

void TDesk::Pick(std::size_t index) {
  active_ = std::min(index, instruments_.size() - 1);
  if (std::optional<std::string> set = ShownName(Active().Desk.LevelSet, sets_)) shown_ = std::move(*set);
  ForgetOthersCalculation();
}

void TDesk::ForgetOthersCalculation() {
  if (last_ && last_->Instrument.Id != Active().Id) last_.reset();
}

void TDesk::SetInstruments(std::vector<TInstrument> instruments) {
  const std::string active = StandardActive() ? std::string() : Active().Id;
  std::vector<TInstrument> before = std::exchange(instruments_, std::move(instruments));
  instruments_.front().Desk = before.front().Desk;
  for (TInstrument& instrument : std::span(instruments_).subspan(1)) {
    const auto kept =
        std::find_if(before.begin() + 1, before.end(), [&](const TInstrument& old) { return old.Id == instrument.Id; });
    if (!instrument.Id.empty() && kept != before.end()) instrument.Desk = kept->Desk;
  }
  // Standard has no identity: it is always first.
  GiveIds(std::span(instruments_).subspan(1));
  const auto found = std::find_if(instruments_.begin() + 1, instruments_.end(),
                                  [&](const TInstrument& instrument) { return instrument.Id == active; });
  active_ = active.empty() || found == instruments_.end() ? 0 : static_cast<std::size_t>(found - instruments_.begin());
  ForgetOthersCalculation();
}

std::vector<TLevelSet> TDesk::AllSets() const { return AllLevelSets(sets_); }

const TLevelSet& TDesk::ShownSet() const {
  const TLevelSet* shown = FindLevelSet(shown_, sets_);
  return shown != nullptr ? *shown : StandardLevelSet();
}

std::optional<TPivotKind> TDesk::ShownPivots() const { return PivotSetKind(shown_); }

void TDesk::SetShown(std::string_view name) { shown_ = ShownName(name, sets_).value_or(StandardLevelSet().Name); }

void TDesk::ShowSet(std::string_view name) {
  SetShown(name);
  instruments_[active_].Desk.LevelSet = shown_;
}

void TDesk::SetOwnSets(std::vector<TOwnSet> sets) {
  std::vector<TOwnSet> before = std::exchange(sets_, std::move(sets));
  GiveIds(std::span(sets_));
  // A name of one of the trader's sets as the new list names it: renamed,
  // or empty where it is gone; a built-in set's name as it is.
  const auto renamed = [&](const std::string& name) {
    const auto old =
        std::find_if(before.begin(), before.end(), [&](const TOwnSet& set) { return set.Set.Name == name; });
    if (old == before.end()) return name;
    const auto kept = std::find_if(sets_.begin(), sets_.end(), [&](const TOwnSet& set) { return set.Id == old->Id; });
    return kept == sets_.end() ? std::string() : kept->Set.Name;
  };
  SetShown(renamed(shown_));
  for (TInstrument& instrument : instruments_) instrument.Desk.LevelSet = renamed(instrument.Desk.LevelSet);
}

TDesk::TKept TDesk::KeepRange(const TRangeInput& typed) {
  TRangeInput kept = typed;
  std::string fault = KeptTexts({&kept.HighText, &kept.LowText, &kept.StartText});
  const bool changed = !(instruments_[active_].Desk.Range == kept);
  desksChanged_ = desksChanged_ || changed;
  instruments_[active_].Desk.Range = std::move(kept);
  return {std::move(fault), changed};
}

TDesk::TKept TDesk::KeepSession(const std::string& closeText, const std::string& openText) {
  typedSession_ = {closeText, openText};
  typedSessionOf_ = Active().Id;
  std::string close = closeText, open = openText;
  std::string fault = KeptTexts({&close, &open});
  TInstrumentDesk& desk = instruments_[active_].Desk;
  const bool changed = desk.CloseText != close || desk.OpenText != open;
  desksChanged_ = desksChanged_ || changed;
  desk.CloseText = std::move(close);
  desk.OpenText = std::move(open);
  return {std::move(fault), changed};
}

TDesk::TSession TDesk::TypedSession() const {
  if (typedSessionOf_ == Active().Id) return typedSession_;
  return {Active().Desk.CloseText, Active().Desk.OpenText};
}

std::optional<TDesk::TUnshown> TDesk::UnshownDecimals() const {
  if (!last_) return std::nullopt;
  const TRangeInput& input = last_->Input;
  long typed = 0;
  for (const std::string* text : {&input.HighText, &input.LowText, &input.StartText})
    typed = std::max(typed, DecimalsOf(*text, last_->Separator));
  const auto* tick = std::get_if<TTick>(&last_->Precision);
  const int shown = tick != nullptr ? tick->Decimals : std::get<TDecimals>(last_->Precision).Count;
  return typed > shown ? std::optional<TUnshown>({typed, shown}) : std::nullopt;
}

bool TDesk::Current(const TRangeInput& typed, bool roundPrices) const {
  return last_ && last_->Input == typed && last_->RoundPrices == roundPrices &&
         SameInstrument(last_->Instrument, Active());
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

bool TDesk::KeepLevelSetPlace(const TWindowPlace& place) {
  if (levelSetPlace_ == place) return false;
  levelSetPlace_ = place;
  desksChanged_ = true;
  return true;
}

TSettings TDesk::Settings() const {
  TSettings settings;
  settings.Instruments = instruments_;
  settings.Active = Active().Name;
  settings.LevelSets = sets_;
  settings.ActiveLevelSet = shown_;
  settings.LevelSetShown = levelSetShown_;
  settings.LevelSetPlace = levelSetPlace_;
  return settings;
}

TDesk::TSync TDesk::Save() {
  TSync sync{store_.Save(Settings())};
  if (sync.File.Fault.empty()) {
    fileSaved_ = true;
    desksChanged_ = false;
    sync.Changed = Take(sync.File.Settings);
  }
  return sync;
}

TDesk::TSync TDesk::SaveDesks() { return desksChanged_ && fileSaved_ && !File().empty() ? Save() : TSync{}; }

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
  ForgetOthersCalculation();
  sets_ = settings.LevelSets;
  levelSetPlace_ = settings.LevelSetPlace;
  SetShown(settings.ActiveLevelSet);
  const TSettings after = Settings();
  return !SameInstruments(before.Instruments, after.Instruments) || before.Active != after.Active ||
         before.LevelSets != after.LevelSets || before.ActiveLevelSet != after.ActiveLevelSet;
}

}  // namespace octaro::system
