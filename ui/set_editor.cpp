#include "ui/set_editor.h"

#include <QCheckBox>
#include <QListWidgetItem>
#include <algorithm>
#include <iterator>

#include "calc/price_text.h"
#include "platform/application.h"
#include "platform/font.h"
#include "system/own_sets.h"
#include "ui/editor_rows.h"
#include "ui/editor_text.h"
#include "ui_set_editor.h"

namespace octaro {

std::optional<std::vector<system::TOwnSet>> EditLevelSets(QWidget* parent, const std::vector<system::TOwnSet>& own,
                                                          char separator, TLevelSetsFault saveFault) {
  TSetEditorF form(parent, own, separator, std::move(saveFault));
  form.ShowModal();
  return form.Result();
}

TSetEditorF::TSetEditorF(QWidget* parent, const std::vector<system::TOwnSet>& own, char separator,
                         TLevelSetsFault saveFault)
    : platform::TForm(parent),
      ui_(std::make_unique<Ui::TSetEditorF>()),
      separator_(separator),
      saveFault_(std::move(saveFault)) {
  ui_->setupUi(this);
  SetDialogFrame();
  SetClient(ui_->centralwidget);
  ui_->btnOK->setDefault(true);
  SetCancelButton(ui_->btnCancel);
  for (QLabel* fault : {ui_->lblNameFault, ui_->lblRatioFault, ui_->lblCaptionFault, ui_->lblSaveFault})
    platform::TFont{fault->font(), kFaultColor}.ApplyTo(*fault);

  const auto entry = [separator](const TLevelSet& set, bool builtIn) {
    TSetEntry made{FromUtf8(set.Name), {}, builtIn, set.From};
    for (const TRatio& ratio : set.Ratios)
      made.Ratios.push_back({FromUtf8(WithSeparator(ratio.Text, separator)), FromUtf8(ratio.Caption)});
    return made;
  };
  for (const TLevelSet& set : BuiltInLevelSets()) sets_.push_back(entry(set, true));
  for (const system::TOwnSet& set : own) {
    sets_.push_back(entry(set.Set, false));
    sets_.back().Id = set.Id;
  }
  for (std::size_t i = 0; i < sets_.size(); ++i) ui_->lstSets->addItem(QString());

  const std::pair<QPushButton*, void (TSetEditorF::*)(QObject*)> buttons[] = {
      {ui_->btnAdd, &TSetEditorF::btnAddClick},
      {ui_->btnRemove, &TSetEditorF::btnRemoveClick},
      {ui_->btnAddRatio, &TSetEditorF::btnAddRatioClick},
      {ui_->btnRemoveRatio, &TSetEditorF::btnRemoveRatioClick},
      {ui_->btnMoveUp, &TSetEditorF::btnMoveUpClick},
      {ui_->btnMoveDown, &TSetEditorF::btnMoveDownClick},
      {ui_->btnOK, &TSetEditorF::btnOKClick},
      {ui_->btnCancel, &TSetEditorF::btnCancelClick},
  };
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this, platform::Guarded(this, handler, button));
  connect(ui_->lstSets, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SelectSet(row);
  });
  connect(ui_->lstRatios, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SelectRatio(row);
  });
  for (QLineEdit* field : {ui_->txtName, ui_->txtRatio, ui_->txtCaption})
    connect(field, &QLineEdit::textChanged, this, [this] { TakeFields(); });
  connect(ui_->chkFromEnd, &QCheckBox::toggled, this, [this] { TakeFields(); });

  SelectSet(own.empty() ? 0 : static_cast<int>(BuiltInLevelSets().size()));
}

TSetEditorF::~TSetEditorF() = default;

QString TSetEditorF::NameFault(int set) const {
  const TSetEntry& entry = sets_[static_cast<std::size_t>(set)];
  if (entry.BuiltIn) return {};
  std::vector<std::string> others;
  for (std::size_t i = 0; i < sets_.size(); ++i)
    if (static_cast<int>(i) != set && !sets_[i].BuiltIn) others.push_back(sets_[i].Name.toStdString());
  return FaultSentence(system::LevelSetNameFault(entry.Name.toStdString(), others));
}

QString TSetEditorF::RatioFault(const TRatioEntry& ratio) const {
  const std::string text = ratio.Ratio.toStdString();
  if (const TParsed<TParsedRatio> parsed = ParseRatio(text, separator_); !parsed)
    return FaultSentence(parsed.Message("the ratio"));
  return {};
}

QString TSetEditorF::CaptionFault(const TRatioEntry& ratio) {
  return FaultSentence(system::CaptionFault(ratio.Caption.toStdString()));
}

QStringList TSetEditorF::Faults(int set) const {
  const TSetEntry& entry = sets_[static_cast<std::size_t>(set)];
  QStringList faults;
  if (entry.BuiltIn) return faults;
  const TParsed<std::size_t> count = RatioCount(entry.Ratios.size());
  faults << NameFault(set) << (count ? QString() : FaultSentence(count.Message()));
  for (const TRatioEntry& ratio : entry.Ratios) faults << RatioFault(ratio) << CaptionFault(ratio);
  faults.removeAll(QString());
  return faults;
}

std::vector<system::TOwnSet> TSetEditorF::OwnSets() const {
  std::vector<system::TOwnSet> own;
  for (int row = 0; row < static_cast<int>(sets_.size()); ++row)
    if (!sets_[static_cast<std::size_t>(row)].BuiltIn)
      own.push_back({LevelSet(row), sets_[static_cast<std::size_t>(row)].Id});
  return own;
}

TLevelSet TSetEditorF::LevelSet(int set) const {
  const TSetEntry& entry = sets_[static_cast<std::size_t>(set)];
  TLevelSet made{entry.Name.toStdString(), {}, entry.From};
  for (const TRatioEntry& ratio : entry.Ratios)
    made.Ratios.push_back({ParseRatio(ratio.Ratio.toStdString(), separator_)->Text, ratio.Caption.toStdString()});
  return made;
}

QString TSetEditorF::RatioText(const TRatioEntry& ratio) const {
  if (!RatioFault(ratio).isEmpty() || !CaptionFault(ratio).isEmpty())
    return (ratio.Ratio.isEmpty() ? QStringLiteral("(no ratio)") : ratio.Ratio) +
           QStringLiteral(" \u00B7 to be mended");
  const std::string text = ParseRatio(ratio.Ratio.toStdString(), separator_)->Text;
  return FromUtf8(RatioCaption({text, ratio.Caption.toStdString()}, separator_)) + QStringLiteral(" \u00B7 ") +
         FromUtf8(WithSeparator(text, separator_));
}

int TSetEditorF::Set() const { return ui_->lstSets->currentRow(); }

int TSetEditorF::Ratio() const { return ui_->lstRatios->currentRow(); }

void TSetEditorF::SelectSet(int set) {
  {
    const QSignalBlocker quiet(ui_->lstSets);
    ui_->lstSets->setCurrentRow(set);
  }
  {
    const QSignalBlocker quiet(ui_->lstRatios);
    ui_->lstRatios->clear();
    for (std::size_t i = 0; i < CurrentSet().Ratios.size(); ++i) ui_->lstRatios->addItem(QString());
  }
  SelectRatio(0);
}

void TSetEditorF::SelectRatio(int ratio) {
  {
    const QSignalBlocker quiet(ui_->lstRatios);
    ui_->lstRatios->setCurrentRow(ratio);
  }
  const TSetEntry& set = CurrentSet();
  const TRatioEntry& entry = set.Ratios[static_cast<std::size_t>(ratio)];
  showing_ = true;
  ui_->txtName->setText(set.Name);
  ui_->txtRatio->setText(entry.Ratio);
  ui_->txtCaption->setText(entry.Caption);
  ui_->chkFromEnd->setChecked(set.From == TMeasuredFrom::End);
  showing_ = false;
  Refresh();
}

void TSetEditorF::TakeFields() {
  if (showing_) return;
  TSetEntry& set = CurrentSet();
  TRatioEntry& ratio = set.Ratios[static_cast<std::size_t>(Ratio())];
  set.Name = ui_->txtName->text();
  ratio.Ratio = ui_->txtRatio->text();
  ratio.Caption = ui_->txtCaption->text();
  set.From = ui_->chkFromEnd->isChecked() ? TMeasuredFrom::End : TMeasuredFrom::Start;
  Refresh();
}

void TSetEditorF::Refresh() {
  const QBrush normal = ui_->lstSets->palette().text();
  const QBrush faulty(platform::Resolve(kFaultColor, palette()));
  bool allValid = true;
  for (int row = 0; row < static_cast<int>(sets_.size()); ++row) {
    const TSetEntry& entry = sets_[static_cast<std::size_t>(row)];
    const QStringList faults = Faults(row);
    allValid = allValid && faults.isEmpty();
    // Where a set needs mending, the list says so too: it may not be the
    // one whose fields are showing.
    QListWidgetItem* item = ui_->lstSets->item(row);
    item->setText(faults.isEmpty() ? entry.Name
                                   : (entry.Name.isEmpty() ? QStringLiteral("(no name)") : entry.Name) +
                                         QStringLiteral(" \u00B7 to be mended"));
    item->setForeground(faults.isEmpty() ? normal : faulty);
    item->setToolTip(faults.join('\n'));
  }
  const TSetEntry& set = CurrentSet();
  for (int row = 0; row < static_cast<int>(set.Ratios.size()); ++row) {
    const TRatioEntry& ratio = set.Ratios[static_cast<std::size_t>(row)];
    QListWidgetItem* item = ui_->lstRatios->item(row);
    item->setText(RatioText(ratio));
    item->setForeground(RatioFault(ratio).isEmpty() && CaptionFault(ratio).isEmpty() ? normal : faulty);
  }

  const TRatioEntry& ratio = set.Ratios[static_cast<std::size_t>(Ratio())];
  // A screen reader reads the whole sentence at the field.
  const std::pair<QLineEdit*, QLabel*> fields[] = {
      {ui_->txtName, ui_->lblNameFault}, {ui_->txtRatio, ui_->lblRatioFault}, {ui_->txtCaption, ui_->lblCaptionFault}};
  const QString faults[] = {NameFault(Set()), RatioFault(ratio), CaptionFault(ratio)};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    ShowFitted(*fields[i].second, faults[i]);
    fields[i].first->setAccessibleDescription(faults[i]);
    fields[i].first->setEnabled(!set.BuiltIn);
  }

  std::size_t own = 0;
  for (const TSetEntry& entry : sets_) own += entry.BuiltIn ? 0 : 1;
  const std::size_t count = set.Ratios.size();
  const auto last = static_cast<int>(count) - 1;
  ui_->chkFromEnd->setEnabled(!set.BuiltIn);
  ui_->btnAdd->setEnabled(own < system::kMaxLevelSets);
  ui_->btnRemove->setEnabled(!set.BuiltIn);
  ui_->btnAddRatio->setEnabled(!set.BuiltIn && RatioCount(count + 1));
  ui_->btnRemoveRatio->setEnabled(!set.BuiltIn && RatioCount(count - 1));
  ui_->btnMoveUp->setEnabled(!set.BuiltIn && Ratio() > 0);
  ui_->btnMoveDown->setEnabled(!set.BuiltIn && Ratio() < last);
  // Only sets without faults are measured: what they would take to save.
  const QString saveFault = allValid && saveFault_ ? FaultSentence(saveFault_(OwnSets())) : QString();
  ShowFitted(*ui_->lblSaveFault, saveFault);
  ui_->btnOK->setAccessibleDescription(saveFault);
  ui_->btnOK->setEnabled(allValid && saveFault.isEmpty());
}

// A new set starts as a copy of the selected one, to be changed from there.
void TSetEditorF::btnAddClick(QObject*) {
  std::vector<QString> taken;
  for (const TSetEntry& entry : sets_) taken.push_back(entry.Name);
  sets_.push_back({FreeName("New set", taken), CurrentSet().Ratios, false, CurrentSet().From});
  ui_->lstSets->addItem(QString());
  SelectSet(static_cast<int>(sets_.size()) - 1);
  ui_->txtName->setFocus();
  ui_->txtName->selectAll();
}

void TSetEditorF::btnRemoveClick(QObject*) {
  RemoveRow(sets_, *ui_->lstSets, Set(), *ui_->btnRemove, [this](int row) { SelectSet(row); });
}

void TSetEditorF::btnAddRatioClick(QObject*) {
  std::vector<TRatioEntry>& ratios = CurrentSet().Ratios;
  const int row = Ratio() + 1;
  ratios.insert(ratios.begin() + row, TRatioEntry{});
  {
    const QSignalBlocker quiet(ui_->lstRatios);
    ui_->lstRatios->insertItem(row, QString());
  }
  SelectRatio(row);
  ui_->txtRatio->setFocus();
}

void TSetEditorF::btnRemoveRatioClick(QObject*) {
  RemoveRow(CurrentSet().Ratios, *ui_->lstRatios, Ratio(), *ui_->btnRemoveRatio, [this](int row) { SelectRatio(row); });
}

void TSetEditorF::btnMoveUpClick(QObject*) { MoveRatio(Ratio() - 1); }

void TSetEditorF::btnMoveDownClick(QObject*) { MoveRatio(Ratio() + 1); }

void TSetEditorF::MoveRatio(int other) {
  MoveRow(CurrentSet().Ratios, Ratio(), other, *ui_->btnMoveUp, *ui_->btnMoveDown,
          [this](int row) { SelectRatio(row); });
}

void TSetEditorF::btnOKClick(QObject*) {
  for (int row = 0; row < static_cast<int>(sets_.size()); ++row)
    if (!Faults(row).isEmpty()) return;
  std::vector<system::TOwnSet> edited = OwnSets();
  if (saveFault_ && !saveFault_(edited).empty()) return;
  result_ = std::move(edited);
  close();
}

void TSetEditorF::btnCancelClick(QObject*) { close(); }

}  // namespace octaro
