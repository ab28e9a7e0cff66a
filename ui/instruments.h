#pragma once
// The Instruments editor: the user's instruments in order after Standard,
// each a name and either a count of decimals or a tick. Every fault is shown
// at its field, and OK stays disabled until all are mended.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/form.h"
#include "system/instruments.h"

namespace Ui {
class TInstrumentsF;
}

namespace octaro {

// Lets the user edit the instruments in a modal dialog. The dialog shows
// Standard first, and then every instrument given that is not Standard; the
// result has Standard first too. Nothing when the user cancels. Ticks are
// shown and typed with the decimal separator given.
std::optional<std::vector<system::TInstrument>> EditInstruments(QWidget* parent,
                                                                const std::vector<system::TInstrument>& instruments,
                                                                char separator);

class TInstrumentsF : public platform::TForm {
  Q_OBJECT

 public:
  TInstrumentsF(QWidget* parent, const std::vector<system::TInstrument>& instruments, char separator);
  ~TInstrumentsF() override;

  // The list as the user left it with OK; nothing before that, or after
  // Cancel.
  const std::optional<std::vector<system::TInstrument>>& Result() const { return result_; }

  void btnAddClick(QObject* sender);
  void btnRemoveClick(QObject* sender);
  void btnMoveUpClick(QObject* sender);
  void btnMoveDownClick(QObject* sender);
  void btnOKClick(QObject* sender);
  void btnCancelClick(QObject* sender);

 private:
  // An instrument as it is being edited: what the fields hold.
  struct TEntry {
    QString Name;
    bool IsTick = false;
    int Decimals = 2;
    QString Tick;  // as typed, with the separator in force
  };

  QString NameFault(int row) const;
  QString TickFault(int row) const;
  bool Valid(int row) const { return NameFault(row).isEmpty() && TickFault(row).isEmpty(); }
  system::TInstrument Instrument(int row) const;  // of a valid entry
  int Current() const;
  // The selected entry into the fields.
  void ShowEntry(int row);
  // The fields into the selected entry.
  void TakeFields();
  // Everything that follows from the entries: the list's texts, the faults
  // at the fields, which buttons can be used.
  void Refresh();
  void Select(int row);
  // The selected entry to row `other`, next to it.
  void Move(int other);

  std::unique_ptr<Ui::TInstrumentsF> ui_;
  std::vector<TEntry> entries_;  // Standard first
  char separator_;
  bool showing_ = false;  // while ShowEntry fills the fields
  std::optional<std::vector<system::TInstrument>> result_;
};

}  // namespace octaro
