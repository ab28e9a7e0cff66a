#include "ui/instrument_editor.h"

#include <QListWidgetItem>
#include <algorithm>

#include "calc/errors.h"
#include "calc/tick.h"
#include "platform/application.h"
#include "platform/color.h"
#include "platform/font.h"
#include "ui/editor_rows.h"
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
    : platform::TForm(parent),
      ui_(std::make_unique<Ui::TInstrumentEditorF>()),
      separator_(separator),
      saveFault_(std::move(saveFault)) {
  ui_->setupUi(this);
  SetDialogFrame();
  SetClient(ui_->centralwidget);
  ui_->btnOK->setDefault(true);
  SetCancelButton(ui_->btnCancel);
  for (QLabel* fault : {ui_->lblNameFault, ui_->lblTickFault, ui_->lblSaveFault})
    platform::TFont{fault->font(), kFaultColor}.ApplyTo(*fault);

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
  entries_.push_back(entry(system::StandardInstrument()));
  for (const TInstrument& instrument : instruments)
    if (instrument.Name != system::kStandardName) entries_.push_back(entry(instrument));
  for (std::size_t i = 0; i < entries_.size(); ++i) ui_->lstInstruments->addItem(QString());

  connect(ui_->btnAdd, &QPushButton::clicked, this,
          platform::Guarded(this, &TInstrumentEditorF::btnAddClick, ui_->btnAdd));
  connect(ui_->btnRemove, &QPushButton::clicked, this,
          platform::Guarded(this, &TInstrumentEditorF::btnRemoveClick, ui_->btnRemove));
  connect(ui_->btnMoveUp, &QPushButton::clicked, this,
          platform::Guarded(this, &TInstrumentEditorF::btnMoveUpClick, ui_->btnMoveUp));
  connect(ui_->btnMoveDown, &QPushButton::clicked, this,
          platform::Guarded(this, &TInstrumentEditorF::btnMoveDownClick, ui_->btnMoveDown));
  connect(ui_->btnOK, &QPushButton::clicked, this,
          platform::Guarded(this, &TInstrumentEditorF::btnOKClick, ui_->btnOK));
  connect(ui_->btnCancel, &QPushButton::clicked, this,
          platform::Guarded(this, &TInstrumentEditorF::btnCancelClick, ui_->btnCancel));
  connect(ui_->lstInstruments, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowEntry(row);
  });
  const auto edited = [this] {
    if (!showing_) TakeFields();
  };
  connect(ui_->txtName, &QLineEdit::textChanged, this, edited);
  connect(ui_->txtTick, &QLineEdit::textChanged, this, edited);
  connect(ui_->spnDecimals, &QSpinBox::valueChanged, this, edited);
  connect(ui_->optTick, &QRadioButton::toggled, this, edited);

  Select(0);
}

TInstrumentEditorF::~TInstrumentEditorF() = default;

QString TInstrumentEditorF::NameFault(int row) const {
  std::vector<std::string> others;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (static_cast<int>(i) != row) others.push_back(entries_[i].Name.toStdString());
  return FaultSentence(system::InstrumentNameFault(entries_[static_cast<std::size_t>(row)].Name.toStdString(), others));
}

QString TInstrumentEditorF::TickFault(int row) const {
  const TEntry& entry = entries_[static_cast<std::size_t>(row)];
  if (!entry.IsTick) return {};
  const std::string text = entry.Tick.toStdString();
  if (const TParsed<TTick> tick = ParseTick(text, separator_); !tick) return FaultSentence(tick.Message("the tick"));
  return {};
}

TInstrument TInstrumentEditorF::Instrument(int row) const {
  const TEntry& entry = entries_[static_cast<std::size_t>(row)];
  if (entry.IsTick) return {entry.Name.toStdString(), *ParseTick(entry.Tick.toStdString(), separator_), entry.Id};
  return {entry.Name.toStdString(), TDecimals{entry.Decimals}, entry.Id};
}

int TInstrumentEditorF::Current() const { return ui_->lstInstruments->currentRow(); }

void TInstrumentEditorF::Select(int row) {
  {
    const QSignalBlocker quiet(ui_->lstInstruments);
    ui_->lstInstruments->setCurrentRow(row);
  }
  ShowEntry(row);
}

void TInstrumentEditorF::ShowEntry(int row) {
  const TEntry& entry = entries_[static_cast<std::size_t>(row)];
  const bool standard = row == 0;
  showing_ = true;
  ui_->txtName->setText(entry.Name);
  ui_->spnDecimals->setValue(entry.Decimals);
  ui_->txtTick->setText(entry.Tick);
  (entry.IsTick ? ui_->optTick : ui_->optDecimals)->setChecked(true);
  showing_ = false;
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
    entry.Tick = FromUtf8(TickText(TTick{"1", entry.Decimals}, separator_));
    const QSignalBlocker quiet(ui_->txtTick);
    ui_->txtTick->setText(entry.Tick);
  } else {
    entry.Tick = ui_->txtTick->text();
  }
  entry.IsTick = ui_->optTick->isChecked();
  Refresh();
}

void TInstrumentEditorF::Refresh() {
  bool allValid = true;
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const TEntry& entry = entries_[static_cast<std::size_t>(row)];
    const QString faults = (NameFault(row) + ' ' + TickFault(row)).trimmed();
    QListWidgetItem* item = ui_->lstInstruments->item(row);
    allValid = allValid && faults.isEmpty();
    // Where an entry needs mending, the list says so too: it may not be the
    // one whose fields are showing.
    item->setText(faults.isEmpty() ? FromUtf8(system::InstrumentText(Instrument(row), separator_))
                                   : (entry.Name.isEmpty() ? QStringLiteral("(no name)") : entry.Name) +
                                         QStringLiteral(" \u00B7 to be mended"));
    item->setForeground(faults.isEmpty() ? ui_->lstInstruments->palette().text()
                                         : QBrush(platform::Resolve(kFaultColor, palette())));
    item->setToolTip(faults);
  }

  const int row = Current();
  const bool standard = row == 0;
  const bool tick = entries_[static_cast<std::size_t>(row)].IsTick;
  const QString nameFault = NameFault(row);
  const QString tickFault = TickFault(row);
  // A screen reader reads the whole sentence at the field.
  ShowFitted(*ui_->lblNameFault, nameFault);
  ui_->txtName->setAccessibleDescription(nameFault);
  ShowFitted(*ui_->lblTickFault, tickFault);
  ui_->txtTick->setAccessibleDescription(tickFault);
  ui_->spnDecimals->setEnabled(!standard && !tick);
  ui_->txtTick->setEnabled(!standard && tick);

  const auto last = static_cast<int>(entries_.size()) - 1;
  ui_->btnAdd->setEnabled(entries_.size() - 1 < system::kMaxInstruments);
  ui_->btnRemove->setEnabled(!standard);
  ui_->btnMoveUp->setEnabled(row > 1);
  ui_->btnMoveDown->setEnabled(!standard && row < last);
  // Only a list without faults is measured: what it would take to save.
  QString saveFault;
  if (allValid && saveFault_) {
    std::vector<TInstrument> edited;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) edited.push_back(Instrument(i));
    saveFault = FaultSentence(saveFault_(edited));
  }
  ShowFitted(*ui_->lblSaveFault, saveFault);
  ui_->btnOK->setAccessibleDescription(saveFault);
  ui_->btnOK->setEnabled(allValid && saveFault.isEmpty());
}

void TInstrumentEditorF::btnAddClick(QObject*) {
  std::vector<QString> taken;
  for (const TEntry& entry : entries_) taken.push_back(entry.Name);
  const int row = Current() + 1;
  TEntry added;
  added.Name = FreeName("New instrument", taken);
  entries_.insert(entries_.begin() + row, added);
  ui_->lstInstruments->insertItem(row, QString());
  Select(row);
  ui_->txtName->setFocus();
  ui_->txtName->selectAll();
}

void TInstrumentEditorF::btnRemoveClick(QObject*) {
  RemoveRow(entries_, *ui_->lstInstruments, Current(), *ui_->btnRemove, [this](int row) { Select(row); });
}

void TInstrumentEditorF::btnMoveUpClick(QObject*) { Move(Current() - 1); }

void TInstrumentEditorF::btnMoveDownClick(QObject*) { Move(Current() + 1); }

void TInstrumentEditorF::Move(int other) {
  MoveRow(entries_, Current(), other, *ui_->btnMoveUp, *ui_->btnMoveDown, [this](int row) { Select(row); });
}

void TInstrumentEditorF::btnOKClick(QObject*) {
  std::vector<TInstrument> edited;
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    if (!Valid(row)) return;
    edited.push_back(Instrument(row));
  }
  if (saveFault_ && !saveFault_(edited).empty()) return;
  result_ = std::move(edited);
  close();
}

void TInstrumentEditorF::btnCancelClick(QObject*) { close(); }

}  // namespace octaro
