#pragma once
// The main window: the range's inputs, the fifteen results, the menu with
// the trader's instruments, and the scrolling banner.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/levels.h"
#include "platform/form.h"
#include "system/instruments.h"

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

  // The instruments the Options menu offers, Standard first, and the one
  // active (Standard where none is named `active`), as start-up finds them:
  // Round Prices starts checked with Standard alone.
  void StartWith(std::vector<system::TInstrument> instruments, const std::string& active);

 private:
  // A calculation's inputs, kept to calculate them again with another
  // instrument.
  struct TCalculated {
    TRangeInput Input;
    char Separator;
  };

  void Calculate(const TCalculated& calculated);
  const system::TInstrument& ActiveInstrument() const { return instruments_[active_]; }
  // The Options menu's items and the menu bar's corner as the instruments
  // are.
  void ShowInstruments();
  void ShowActiveInstrument();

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

  std::vector<system::TInstrument> instruments_ = system::DefaultInstruments();
  std::size_t active_ = 0;
  std::optional<TCalculated> calculated_;
};

extern TCaPr01F* CaPr01F;

}  // namespace octaro
