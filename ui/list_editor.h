#pragma once
// What the two list editors (Instruments, Level Sets) are: a modal dialog
// over a list of entries edited in fields below it. Each fault is shown at
// its field and marked at its entry's row; OK is held back while any entry
// has one or the settings could not take the list, and leaves with QDialog's
// Accepted result; Cancel, Esc and the close box leave with nothing.
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "ui/fault_label.h"

namespace octaro {

class TListEditorF : public platform::TForm {
  Q_OBJECT

 public:
  // Whether the user left with OK.
  bool Accepted() const { return result() == QDialog::Accepted; }

 protected:
  explicit TListEditorF(QWidget* parent);

  // Once the layout is made: OK and Cancel, and where to say why the list
  // could not be saved; `saveFault` says why (a phrase, empty when it could).
  void SetUpList(QPushButton& ok, QPushButton& cancel, TFaultLabel& saveLabel, std::function<std::string()> saveFault);

  // What the fields hold, into the entries they show; on each edit of a
  // field given to Watch, but not while Fill fills them.
  virtual void TakeFields() = 0;
  template <class Field, class Signal>
  void Watch(Field* field, Signal edited) {
    connect(field, edited, this, platform::Guarded(this, &TListEditorF::FieldEdited));
  }
  template <class Filling>
  void Fill(Filling filling) {
    filling_ = true;
    filling();
    filling_ = false;
  }

  // `handler` for each row the user makes current in `list`.
  template <class Editor>
  void OnRowPicked(QListWidget& list, void (Editor::*handler)(int)) {
    connect(&list, &QListWidget::currentRowChanged, this, [this, handler](int row) {
      if (row >= 0) platform::Guarded(static_cast<Editor*>(this), handler, row)();
    });
  }

  // A list as high as `rows` of its rows: room to pick from, in the list's
  // own measure. The list must have a row.
  static void ShowRows(QListWidget& list, int rows);

  // An entry's row: `shown` where it has no fault; else its `name` (or
  // `unnamed` where it has none) marked to be mended, in the fault colour,
  // its faults in the tooltip. The list says so even where the entry's
  // fields are not the ones showing.
  static void ShowRow(QListWidgetItem& item, const QString& shown, const QString& name, const QString& unnamed,
                      const QStringList& faults);

  // A fault at its field: in its label, and whole to a screen reader at the
  // field.
  static void ShowFault(QWidget& field, TFaultLabel& label, const QString& fault);

  // OK usable while every entry is `valid` and the list could be saved;
  // only a list without faults is measured, and why it could not be saved
  // is shown beside OK.
  void ShowSaveFault(bool valid);

  // Removes `row` and selects the row now in its place (the new last where
  // it was the last); a Remove button that had the focus and can remove no
  // more hands it to the list.
  template <class Entry, class Select>
  static void RemoveRow(std::vector<Entry>& entries, QListWidget& list, int row, QPushButton& remove, Select select) {
    const bool focused = remove.hasFocus();
    entries.erase(entries.begin() + row);
    {
      const QSignalBlocker quiet(&list);
      delete list.takeItem(row);
    }
    select(std::min(row, static_cast<int>(entries.size()) - 1));
    if (focused && !remove.isEnabled()) list.setFocus();
  }

  // Swaps `row` with `other`, the row above or below it, and selects it
  // there; the Move button that can move it no further hands the focus to
  // the one that can move it back.
  template <class Entry, class Select>
  static void MoveRow(std::vector<Entry>& entries, int row, int other, QPushButton& up, QPushButton& down,
                      Select select) {
    QPushButton& moved = other < row ? up : down;
    QPushButton& back = other < row ? down : up;
    const bool focused = moved.hasFocus();
    std::swap(entries[static_cast<std::size_t>(row)], entries[static_cast<std::size_t>(other)]);
    select(other);
    if (focused && !moved.isEnabled()) back.setFocus();
  }

 private:
  void FieldEdited();
  void btnOKClick(QObject* sender);
  void btnCancelClick(QObject* sender);

  QPushButton* ok_ = nullptr;
  TFaultLabel* saveLabel_ = nullptr;
  std::function<std::string()> saveFault_;
  bool filling_ = false;
  bool acceptable_ = false;
};

}  // namespace octaro
