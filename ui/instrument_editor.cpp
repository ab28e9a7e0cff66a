/*
 * Runs the modal dialog in which the list of instruments is edited, working on copies that reach
 * the caller only if the dialog is accepted. Each list row stands for the entry at the same index
 * in entries_, and row 0 is Standard. Picking a row copies its entry into the fields, TakeFields
 * copies the fields back, and both end in Refresh, which rechecks all rows and sets the buttons.
 * An entry may hold faulty text while it is edited, so an instrument is built from it only once it
 * has no faults.
 */
#include "ui/instrument_editor.h"

#include <QListWidgetItem>
#include <QRadioButton>
#include <QSpinBox>
#include <utility>

#include "calc/price_text.h"
#include "calc/tick.h"
#include "system/names.h"
#include "ui/editor_text.h"
#include "ui_instrument_editor.h"

namespace octaro {

using system::TInstrument;

std::optional<std::vector<TInstrument>> EditInstruments(QWidget* parent, const std::vector<TInstrument>& instruments,
                                                        char separator, TInstrumentsFault saveFault) {
  TInstrumentEditorF form(parent, instruments, separator, std::move(saveFault));
  form.ShowModal();
  return form.Result();
}

TInstrumentEditorF::TInstrumentEditorF(QWidget* parent, const std::vector<TInstrument>& instruments, char separator,
                                       TInstrumentsFault saveFault)
    : TListEditorF(parent), ui_(std::make_unique<Ui::TInstrumentEditorF>()), separator_(separator) {
  ui_->setupUi(this);
  ui_->spnDecimals->setMaximum(kMaxDecimals);
  // The check builds the whole list through Instruments(), so it may run only while every tick
  // parses. Without a saveFault function there is no fault to report.
  SetUpList(*ui_->btnOK, *ui_->btnCancel, *ui_->lblSaveFault,
            [this, saveFault = std::move(saveFault)] { return saveFault ? saveFault(Instruments()) : std::string(); });

  const auto entry = [separator](const TInstrument& instrument) {
    TEntry made;
    made.Name = FromUtf8(instrument.Name);
    made.Id = instrument.Id;
    if (const auto* tick = std::get_if<TTick>(&instrument.Precision)) {
      made.IsTick = true;
      made.Tick = FromUtf8(TickText(*tick, separator));
    } else {
      made.Decimals = std::get<TDecimals>(instrument.Precision).Count;
    }
    return made;
  };
  // Standard comes from the system rather than from the list passed in, and the loop skips that
  // name so that it is not listed twice.
  entries_.push_back(entry(system::StandardInstrument()));
  for (const TInstrument& instrument : instruments)
    if (instrument.Name != system::kStandardName) entries_.push_back(entry(instrument));
  // The items start blank, but must exist before Select(0) below, whose Refresh writes into one
  // item per entry.
  for (std::size_t i = 0; i < entries_.size(); ++i) ui_->lstInstruments->addItem(QString());
  ShowRows(*ui_->lstInstruments, 10);

  const std::pair<QPushButton*, void (TInstrumentEditorF::*)(QObject*)> buttons[] = {
      {ui_->btnAdd, &TInstrumentEditorF::btnAddClick},
      {ui_->btnRemove, &TInstrumentEditorF::btnRemoveClick},
      {ui_->btnMoveUp, &TInstrumentEditorF::btnMoveUpClick},
      {ui_->btnMoveDown, &TInstrumentEditorF::btnMoveDownClick},
  };
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this, platform::Guarded(this, handler, button));
  OnRowPicked(*ui_->lstInstruments, &TInstrumentEditorF::ShowEntry);
  Watch(ui_->txtName, &QLineEdit::textChanged);
  Watch(ui_->txtTick, &QLineEdit::textChanged);
  Watch(ui_->spnDecimals, &QSpinBox::valueChanged);
  Watch(ui_->optTick, &QRadioButton::toggled);

  Select(0);
}

TInstrumentEditorF::~TInstrumentEditorF() = default;

std::optional<std::vector<TInstrument>> TInstrumentEditorF::Result() const {
  if (!Accepted()) return std::nullopt;
  return Instruments();
}

// The row's own name is left out of the comparison, as it would otherwise clash with itself.
QString TInstrumentEditorF::NameFault(int row) const {
  std::vector<std::string> others;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (static_cast<int>(i) != row) others.push_back(entries_[i].Name.toStdString());
  return FaultSentence(system::InstrumentNameFault(entries_[static_cast<std::size_t>(row)].Name.toStdString(), others));
}

// Tick text left over while decimals are chosen is not checked, so it cannot make the row faulty.
QString TInstrumentEditorF::TickFault(int row) const {
  const TEntry& entry = entries_[static_cast<std::size_t>(row)];
  if (!entry.IsTick) return {};
  if (const TParsed<TTick> tick = ParseTick(entry.Tick.toStdString(), separator_); !tick)
    return FaultSentence(tick.Message("the tick"));
  return {};
}

QStringList TInstrumentEditorF::Faults(int row) const {
  QStringList faults{NameFault(row), TickFault(row)};
  faults.removeAll(QString());
  return faults;
}

// TickFault(row) must be empty, as the parsed tick is dereferenced unchecked. The Id passes
// through untouched, so a renamed or moved instrument keeps it.
TInstrument TInstrumentEditorF::Instrument(int row) const {
  const TEntry& entry = entries_[static_cast<std::size_t>(row)];
  if (entry.IsTick) return {entry.Name.toStdString(), *ParseTick(entry.Tick.toStdString(), separator_), entry.Id};
  return {entry.Name.toStdString(), TDecimals{entry.Decimals}, entry.Id};
}

std::vector<TInstrument> TInstrumentEditorF::Instruments() const {
  std::vector<TInstrument> instruments;
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) instruments.push_back(Instrument(row));
  return instruments;
}

int TInstrumentEditorF::Current() const { return ui_->lstInstruments->currentRow(); }

// The list's signal is blocked and ShowEntry called directly, so it runs once, even where the row
// number stays the same and no signal would come.
void TInstrumentEditorF::Select(int row) {
  {
    const QSignalBlocker quiet(ui_->lstInstruments);
    ui_->lstInstruments->setCurrentRow(row);
  }
  ShowEntry(row);
}

void TInstrumentEditorF::ShowEntry(int row) {
  const TEntry& entry = entries_[static_cast<std::size_t>(row)];
  // Between these setters the fields mix the previous row with the new one, a state TakeFields
  // must not store; hence one Fill around them all.
  Fill([&] {
    ui_->txtName->setText(entry.Name);
    ui_->spnDecimals->setValue(entry.Decimals);
    ui_->txtTick->setText(entry.Tick);
    (entry.IsTick ? ui_->optTick : ui_->optDecimals)->setChecked(true);
  });
  const bool standard = row == 0;
  for (QWidget* field : std::initializer_list<QWidget*>{ui_->txtName, ui_->optDecimals, ui_->optTick})
    field->setEnabled(!standard);
  Refresh();
}

void TInstrumentEditorF::TakeFields() {
  TEntry& entry = entries_[static_cast<std::size_t>(Current())];
  entry.Name = ui_->txtName->text();
  entry.Decimals = ui_->spnDecimals->value();
  // A tick chosen where there was none starts as one unit of the last
  // decimal.
  if (ui_->optTick->isChecked() && !entry.IsTick && entry.Tick.isEmpty()) {
    // With 4 decimals this gives 0.0001. Text already in the entry is kept, so switching to
    // decimals and back does not lose a typed tick.
    entry.Tick = FromUtf8(TickText(TTick{"1", entry.Decimals}, separator_));
    Fill([&] { ui_->txtTick->setText(entry.Tick); });
  } else {
    entry.Tick = ui_->txtTick->text();
  }
  // Set after the test above, which needs the previous choice to notice the switch to a tick.
  entry.IsTick = ui_->optTick->isChecked();
  Refresh();
}

void TInstrumentEditorF::Refresh() {
  bool valid = true;
  // Every row is checked again, not just the current one, because a changed name can create or end
  // a clash with another row.
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const QStringList faults = Faults(row);
    valid = valid && faults.isEmpty();
    // Instrument(row) is evaluated only for a row without faults, as its tick must parse.
    ShowRow(*ui_->lstInstruments->item(row),
            faults.isEmpty() ? FromUtf8(system::InstrumentText(Instrument(row), separator_)) : QString(),
            entries_[static_cast<std::size_t>(row)].Name, QStringLiteral("(no name)"), faults);
  }

  const int row = Current();
  const bool standard = row == 0;
  const bool tick = entries_[static_cast<std::size_t>(row)].IsTick;
  ShowFault(*ui_->txtName, *ui_->lblNameFault, NameFault(row));
  ShowFault(*ui_->txtTick, *ui_->lblTickFault, TickFault(row));
  ui_->spnDecimals->setEnabled(!standard && !tick);
  ui_->txtTick->setEnabled(!standard && tick);

  const auto last = static_cast<int>(entries_.size()) - 1;
  // Standard does not count towards the limit: three entries are two instruments.
  ui_->btnAdd->setEnabled(entries_.size() - 1 < system::kMaxInstruments);
  ui_->btnRemove->setEnabled(!standard);
  // Row 1 cannot move up, which keeps Standard at row 0.
  ui_->btnMoveUp->setEnabled(row > 1);
  ui_->btnMoveDown->setEnabled(!standard && row < last);
  ShowSaveFault(valid);
}

void TInstrumentEditorF::btnAddClick(QObject*) {
  std::vector<std::string> taken;
  for (const TEntry& entry : entries_) taken.push_back(entry.Name.toStdString());
  const int row = Current() + 1;
  TEntry added;
  added.Name = FromUtf8(system::FreeName("New instrument", taken));
  // The new entry goes below the current one, so at the earliest to row 1. Entry and item are both
  // in place before Select, whose Refresh walks them together.
  entries_.insert(entries_.begin() + row, added);
  ui_->lstInstruments->insertItem(row, QString());
  Select(row);
  ui_->txtName->setFocus();
  ui_->txtName->selectAll();
}

void TInstrumentEditorF::btnRemoveClick(QObject*) {
  // Remove is disabled on Standard, so a row is always left to select: removing row 3 of rows 0 to
  // 3 selects row 2.
  RemoveRow(entries_, *ui_->lstInstruments, Current(), *ui_->btnRemove, [this](int row) { Select(row); });
}

void TInstrumentEditorF::btnMoveUpClick(QObject*) { Move(Current() - 1); }

void TInstrumentEditorF::btnMoveDownClick(QObject*) { Move(Current() + 1); }

void TInstrumentEditorF::Move(int other) {
  // Only the entries are swapped; the items stay put and get their new texts from the Refresh that
  // Select leads to.
  MoveRow(entries_, Current(), other, *ui_->btnMoveUp, *ui_->btnMoveDown, [this](int row) { Select(row); });
}

}  // namespace octaro
