#pragma once
// What the windows show, as data: the trader's instruments and the active
// one, each with its desk, the level sets and the one shown, whether the
// level set window is open, and the last calculation with what it was made
// from. Qt-free: the
// windows tell it what the user did and read what to show from it, never
// from a widget. Instruments and sets are held by their identities, so that
// a rename keeps one active or shown.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "system/instruments.h"
#include "system/own_sets.h"
#include "system/settings_file.h"
#include "system/settings_store.h"

namespace octaro::system {

// A calculation as the windows show it and the exports write it: what it
// was made from, for which instrument, in which precision and arithmetic,
// and the fifteen texts it gave (the range first, bare).
struct TCalculation {
  TRangeInput Input;
  TInstrument Instrument;  // as it was when calculated
  bool RoundPrices = false;
  TPrecision Precision;  // the instrument's, or whole numbers with Round Prices
  TArithmetic Arithmetic = TArithmetic::Classic;
  char Separator = '.';
  std::array<std::string, kLevelCount + 1> Results;
};

class TDesk {
 public:
  // A new user's, with no file to keep it in.
  TDesk();
  // The settings read from `file` at start-up.
  TDesk(std::filesystem::path file, TSettings read);

  const std::vector<TInstrument>& Instruments() const { return instruments_; }
  std::size_t ActiveIndex() const { return active_; }
  const TInstrument& Active() const { return instruments_[active_]; }
  bool StandardActive() const { return active_ == 0; }
  // The instrument becomes the active one, with the level set its desk
  // names, where there is one of that name; a calculation for another
  // instrument is the last no more.
  void Pick(std::size_t index);
  // The editor's list: the active one kept by its identity, or Standard
  // where it is gone; a new instrument is given an identity, and each kept
  // one keeps its desk.
  void SetInstruments(std::vector<TInstrument> instruments);
  // The prices as typed and the direction into the active instrument's
  // desk, but for a price KeptPriceFault refuses: it is kept empty, and
  // the first such fault is given (empty when there is none).
  struct TKept {
    std::string Fault;
    bool Changed = false;  // whether the desk is another now
  };
  TKept KeepRange(const TRangeInput& typed);
  // The session's close and open as typed for pivot points into the active
  // instrument's desk, by the same rule.
  TKept KeepSession(const std::string& closeText, const std::string& openText);
  // The session last typed with the active instrument, whole, whatever of
  // it the file cannot keep; else the one its desk keeps.
  struct TSession {
    std::string CloseText, OpenText;
  };
  TSession TypedSession() const;

  const std::vector<TOwnSet>& OwnSets() const { return sets_; }
  // The built-in sets, then the user's own.
  std::vector<TLevelSet> AllSets() const;
  // Standard while pivot points are shown.
  const TLevelSet& ShownSet() const;
  // The kind of pivot points shown instead of a set; none while a set is.
  std::optional<TPivotKind> ShownPivots() const;
  // The set or the pivot points so named (ShownName) shown, or Standard
  // where there are none; the active instrument's desk names them.
  void ShowSet(std::string_view name);
  // The editor's sets: the one shown kept by its identity, or Standard
  // where it is gone; a new set is given an identity. A desk naming a set
  // follows its rename, and names none once it is gone.
  void SetOwnSets(std::vector<TOwnSet> sets);
  bool LevelSetShown() const { return levelSetShown_; }
  void SetLevelSetShown(bool shown) { levelSetShown_ = shown; }
  // Where the level set window was when last kept; whether it is another
  // place now.
  const std::optional<TWindowPlace>& LevelSetPlace() const { return levelSetPlace_; }
  bool KeepLevelSetPlace(const TWindowPlace& place);

  // The precision and the arithmetic of a calculation for the active
  // instrument with Round Prices as given.
  TPrecision Precision(bool roundPrices) const;
  TArithmetic Arithmetic(bool roundPrices) const;
  // The fifteen results for the active instrument, kept as the last
  // calculation; or the first error, as CalculateLevels raises them, and the
  // last calculation is left as it was.
  const TCalculation& Calculate(const TRangeInput& input, bool roundPrices, char separator);
  const std::optional<TCalculation>& Last() const { return last_; }
  // Where the last calculation's prices have more decimals than its
  // results show: how many the prices have and the results show; else
  // nothing.
  struct TUnshown {
    long Typed = 0;
    int Shown = 0;
  };
  std::optional<TUnshown> UnshownDecimals() const;
  // Whether the last calculation is of these prices, as typed, with Round
  // Prices so, for the active instrument as it is now.
  bool Current(const TRangeInput& typed, bool roundPrices) const;

  // The settings as the desk holds them now.
  TSettings Settings() const;
  const std::filesystem::path& File() const { return store_.File(); }
  // What a save or a look at the file did: what the window must say
  // (TSettingsStore::TSync), and whether the desk's lists or choices changed.
  struct TSync {
    TSettingsStore::TSync File;
    bool Changed = false;
  };
  // The desk merged into the file and written (TSettingsStore::Save), and
  // the merge's lists taken in.
  TSync Save();
  // The same for the desks and the level set window's place, where they
  // changed since the last save (a range or a session typed, the window
  // moved), which are the window's state more than settings: nothing is
  // written, and nothing said, while nothing changed, while there is no file (a run
  // that only calculates creates none) or the file is one the desk did not
  // read in full (or with a comment, which a save drops) and has not saved
  // over since; a change of a setting decides for it.
  TSync SaveDesks();
  // What others changed in the file since, taken in; nothing is written.
  TSync Refresh();
  // Why the desk could not be saved with these lists (the file's size), as a
  // phrase without a full stop; empty when it could: for the editors.
  std::string SizeFault(const std::vector<TInstrument>& instruments) const;
  std::string SizeFault(const std::vector<TOwnSet>& sets) const;

 private:
  // The lists and the choices of merged settings; whether they differ from
  // the desk's.
  bool Take(const TSettings& settings);
  // A calculation is never shown in another instrument's precision.
  void ForgetOthersCalculation();
  // The set or the pivot points so named, or Standard where there are none.
  void SetShown(std::string_view name);

  TSettingsStore store_;
  bool fileSaved_ = false;     // there, read in full, or saved over
  bool desksChanged_ = false;  // since the last save
  std::vector<TInstrument> instruments_ = DefaultInstruments();
  std::size_t active_ = 0;
  std::vector<TOwnSet> sets_;
  std::string shown_ = StandardLevelSet().Name;
  bool levelSetShown_ = false;
  std::optional<TWindowPlace> levelSetPlace_;
  TSession typedSession_;
  std::optional<std::string> typedSessionOf_;  // the id of the instrument it was typed with
  std::optional<TCalculation> last_;
};

}  // namespace octaro::system
