#pragma once
// The main window: the range's inputs, the fifteen results, the menu with
// the trader's instruments, and the scrolling banner.
#include <QString>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/levels.h"
#include "platform/form.h"
#include "system/desk.h"
#include "system/settings_file.h"

class QAction;

namespace octaro::platform {
class TEdit;
}

namespace Ui {
class TCaPr01F;
}

namespace octaro {

class TInstrumentMenu;
class TLevelSetF;
class TRangeFields;
class TResultFields;
class TResultHint;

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

  // The settings as read from `file` at start-up: Round Prices starts
  // checked with Standard alone, and what the reading has to say is shown
  // once the window is up.
  void UseSettings(std::filesystem::path file, system::TSettings settings);

 protected:
  // The range typed is kept with the instrument, and where the level set
  // window is.
  void closeEvent(QCloseEvent* event) override;

 private:
  // With Round Prices as it is now, for the active instrument.
  void Calculate(const TRangeInput& input, char separator);
  // The last calculation in the fields, or none, and in what reads it.
  void ShowResults();
  // The corner for the active instrument, marked where the results are not
  // of the range typed.
  void ShowCorner();
  // The range typed into the active instrument's desk, where the fields
  // hold its range. A price not kept is said,
  // once a run.
  void KeepRange();
  // The desk's lists and choices into the menu, the corner and the level set
  // window; the results again where the active instrument is not the one
  // shown any more (another, or changed).
  void ShowDesk();
  // The desk saved, merged with what the file holds; what met or went wrong
  // said. A change that cannot be saved holds for the run all the same.
  // `desksOnly`: a change of the desks alone (TDesk::SaveDesks).
  void Save(bool desksOnly = false);
  // The level set window beside this one, made on its first showing.
  void ShowLevelSetWindow();
  // The desk in the level set window, where there is one.
  void ShowInLevelSetWindow();
  // Why the desk could not be saved with an editor's list: for the editors.
  auto SizeFault() const {
    return [this](const auto& list) { return desk_.SizeFault(list); };
  }
  std::unique_ptr<Ui::TCaPr01F> ui_;
  std::unique_ptr<TResultFields> resultFields_;
  // On the result fields' menus and Ctrl+Shift+C; there is nothing to copy
  // before the first calculation.
  QAction* CopyAllLevels1 = nullptr;
  TInstrumentMenu* InstrumentMenu = nullptr;
  TLevelSetF* LevelSetF = nullptr;
  TRangeFields* rangeFields_ = nullptr;
  std::unique_ptr<TResultHint> hint_;
  bool saveFaultSaid_ = false;
  // The session for pivot points changed since the last save.
  system::TDesk desk_;
  system::TInstrument shown_;  // as it was when its range was shown
  // Said once, after the window appears.
  std::string settingsReport_;
  QString levelsFile_;
};

extern TCaPr01F* CaPr01F;

}  // namespace octaro
