#pragma once
// The main window: the range's inputs, the fifteen results, the menu with
// the trader's instruments, and the scrolling banner.
#include <QString>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/levels.h"
#include "platform/form.h"
#include "system/instruments.h"
#include "system/settings_file.h"
#include "system/settings_store.h"

class QAction;
class QActionGroup;
class QLabel;

namespace octaro::platform {
class TEdit;
}

namespace Ui {
class TCaPr01F;
}

namespace octaro {

class TLevelSetF;

class TCaPr01F : public platform::TForm {
  Q_OBJECT

 public:
  TCaPr01F();
  ~TCaPr01F() override;

  void btnCloseClick(QObject* sender);
  void btnCalcClick(QObject* sender);
  void FormShow(QObject* sender);
  void txtLowChange(QObject* sender);
  void About1Click(QObject* sender);
  // The fifteen results on the clipboard, a line "caption<TAB>value" each,
  // ready for a spreadsheet.
  void CopyAllLevels1Click(QObject* sender);
  // An instrument of the Options menu; `sender` is its item.
  void InstrumentItemClick(QObject* sender);
  void Instruments1Click(QObject* sender);
  void SaveLevelsAs1Click(QObject* sender);
  void LevelSets1Click(QObject* sender);
  // Opens or closes the level set window, as the item is checked.
  void ShowLevelSet1Click(QObject* sender);
  // The Options menu about to open: what another window (or a hand) changed
  // in the settings file since is taken in first.
  void Options1Popup(QObject* sender);

  // The settings as read from `file` at start-up:
  // Round Prices starts checked with Standard alone, and what the reading
  // has to say is shown once the window is up. The file is written when the
  // user changes a setting, merged with what it holds by then, and keeps
  // what this version does not know.
  void UseSettings(std::filesystem::path file, system::TSettings settings);

 private:
  // What the result fields show was calculated from; kept to calculate it
  // again with another instrument.
  struct TCalculated {
    TRangeInput Input;
    char Separator;
    bool RoundPrices;
  };

  // With Round Prices as it is now.
  void Calculate(const TRangeInput& input, char separator);
  const system::TInstrument& ActiveInstrument() const { return instruments_[active_]; }
  // The instrument so named active, or Standard where there is none.
  void Activate(const std::string& name);
  // The settings as the file and the window now have them, into the window:
  // the lists, and the choices they leave; the results again where the
  // active instrument changed. Take only where something did.
  void ShowSettings(const system::TSettings& settings);
  void TakeSettings(const system::TSettings& settings);
  // The results again, with the instrument now active, where there are any.
  void Recalculate();
  void SaveSettings();
  // What SaveSettings writes: every setting as it is now.
  system::TSettings CurrentSettings() const;
  // The Options menu's items and the menu bar's corner as the instruments
  // are.
  void ShowInstruments();
  void ShowActiveInstrument();
  // Beside the main window the first time, where the screen has room.
  void ShowLevelSetWindow();

  // The range first, then the levels, as the window shows them.
  std::array<platform::TEdit*, kLevelCount + 1> ResultFields() const;

  std::unique_ptr<Ui::TCaPr01F> ui_;
  std::array<platform::TEdit*, kLevelCount> levelFields_{};
  // On the result fields' menus and Ctrl+Shift+C; there is nothing to copy
  // before the first calculation.
  QAction* CopyAllLevels1 = nullptr;
  // The active instrument, in the menu bar's right-hand corner.
  QLabel* lblInstrument = nullptr;
  // The instrument items, before this separator.
  QAction* InstrumentsEnd = nullptr;
  QActionGroup* InstrumentItems = nullptr;
  TLevelSetF* LevelSetF = nullptr;
  bool levelSetPlaced_ = false;

  std::vector<system::TInstrument> instruments_ = system::DefaultInstruments();
  std::size_t active_ = 0;
  // The user's own level sets, the one chosen and whether its window is open.
  std::vector<system::TOwnSet> levelSets_;
  std::string activeLevelSet_ = StandardLevelSet().Name;
  bool levelSetShown_ = false;
  std::optional<TCalculated> calculated_;
  // What the settings file held when the window last read or wrote it.
  system::TSettingsStore store_{{}, system::DefaultSettings()};
  // Said once, after the window appears.
  std::string settingsReport_;
  // Met when the Options menu opened: said once it has closed.
  std::vector<std::string> collisions_;
  QString levelsFile_;
  // While the Options menu is up, the menu bar's corner is laid out again
  // only once it has closed: the menu bar would close it.
  bool optionsOpen_ = false;
  bool cornerPending_ = false;
};

extern TCaPr01F* CaPr01F;

}  // namespace octaro
