#pragma once
// The Instruments editor: the user's instruments in order after Standard,
// each a name and either a count of decimals or a tick. Every fault is shown
// at its field, and OK stays disabled until all are mended.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/instruments.h"
#include "ui/list_editor.h"

namespace Ui {
class TInstrumentEditorF;
}

namespace octaro {

// Why a list of instruments could not be saved (the settings would pass
// the file's limit), as a phrase; empty when it could.
using TInstrumentsFault = std::function<std::string(const std::vector<system::TInstrument>&)>;

// Lets the user edit the instruments in a modal dialog. The dialog shows
// Standard first, and then every instrument given that is not Standard; the
// result has Standard first too, and each instrument kept has its id (a new
// one none). Nothing when the user cancels. Ticks are shown and typed with
// the decimal separator given. A list `saveFault` refuses holds OK back,
// with the reason beside it.
std::optional<std::vector<system::TInstrument>> EditInstruments(QWidget* parent,
                                                                const std::vector<system::TInstrument>& instruments,
                                                                char separator, TInstrumentsFault saveFault = {});

class TInstrumentEditorF : public TListEditorF {
  Q_OBJECT

 public:
  TInstrumentEditorF(QWidget* parent, const std::vector<system::TInstrument>& instruments, char separator,
                     TInstrumentsFault saveFault = {});
  ~TInstrumentEditorF() override;

  // The list as the user left it with OK; nothing before that, or after
  // Cancel.
  std::optional<std::vector<system::TInstrument>> Result() const;

  void btnAddClick(QObject* sender);
  void btnRemoveClick(QObject* sender);
  void btnMoveUpClick(QObject* sender);
  void btnMoveDownClick(QObject* sender);

 private:
  // An instrument as it is being edited: what the fields hold.
  struct TEntry {
    QString Name;
    bool IsTick = false;
    int Decimals = 2;
    QString Tick;  // as typed, with the separator in force
    std::string Id;
  };

  QString NameFault(int row) const;
  QString TickFault(int row) const;
  QStringList Faults(int row) const;
  system::TInstrument Instrument(int row) const;         // of an entry without faults
  std::vector<system::TInstrument> Instruments() const;  // when no entry has a fault
  int Current() const;
  // The selected entry into the fields.
  void ShowEntry(int row);
  void TakeFields() override;
  // Everything that follows from the entries: the list's texts, the faults
  // at the fields, which buttons can be used.
  void Refresh();
  void Select(int row);
  // The selected entry to row `other`, next to it.
  void Move(int other);

  std::unique_ptr<Ui::TInstrumentEditorF> ui_;
  std::vector<TEntry> entries_;  // Standard first
  char separator_;
};

}  // namespace octaro
