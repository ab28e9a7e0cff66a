#include "ui/set_editor.h"

#include <QCheckBox>
#include <QListWidgetItem>
#include <utility>

#include "calc/price_text.h"
#include "system/names.h"
#include "system/own_sets.h"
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
    : TListEditorF(parent), ui_(std::make_unique<Ui::TSetEditorF>()), separator_(separator) {
  ui_->setupUi(this);
  SetUpList(*ui_->btnOK, *ui_->btnCancel, *ui_->lblSaveFault,
            [this, saveFault = std::move(saveFault)] { return saveFault ? saveFault(OwnSets()) : std::string(); });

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
      {ui_->btnAdd, &TSetEditorF::btnAddClick},           {ui_->btnRemove, &TSetEditorF::btnRemoveClick},
      {ui_->btnAddRatio, &TSetEditorF::btnAddRatioClick}, {ui_->btnRemoveRatio, &TSetEditorF::btnRemoveRatioClick},
      {ui_->btnMoveUp, &TSetEditorF::btnMoveUpClick},     {ui_->btnMoveDown, &TSetEditorF::btnMoveDownClick},
  };
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this, platform::Guarded(this, handler, button));
  OnRowPicked(*ui_->lstSets, &TSetEditorF::SelectSet);
  OnRowPicked(*ui_->lstRatios, &TSetEditorF::SelectRatio);
  for (QLineEdit* field : {ui_->txtName, ui_->txtRatio, ui_->txtCaption}) Watch(field, &QLineEdit::textChanged);
  Watch(ui_->chkFromEnd, &QCheckBox::toggled);

  SelectSet(own.empty() ? 0 : static_cast<int>(BuiltInLevelSets().size()));
  ShowRows(*ui_->lstSets, 6);
  ShowRows(*ui_->lstRatios, 8);
}

TSetEditorF::~TSetEditorF() = default;

std::optional<std::vector<system::TOwnSet>> TSetEditorF::Result() const {
  if (!Accepted()) return std::nullopt;
  return OwnSets();
}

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

QStringList TSetEditorF::RatioFaults(const TRatioEntry& ratio) const {
  QStringList faults{RatioFault(ratio), CaptionFault(ratio)};
  faults.removeAll(QString());
  return faults;
}

QStringList TSetEditorF::Faults(int set) const {
  const TSetEntry& entry = sets_[static_cast<std::size_t>(set)];
  QStringList faults;
  if (entry.BuiltIn) return faults;
  const TParsed<std::size_t> count = RatioCount(entry.Ratios.size());
  faults << NameFault(set) << (count ? QString() : FaultSentence(count.Message()));
  faults.removeAll(QString());
  for (const TRatioEntry& ratio : entry.Ratios) faults << RatioFaults(ratio);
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
  Fill([&] {
    ui_->txtName->setText(set.Name);
    ui_->txtRatio->setText(entry.Ratio);
    ui_->txtCaption->setText(entry.Caption);
    ui_->chkFromEnd->setChecked(set.From == TMeasuredFrom::End);
  });
  Refresh();
}

void TSetEditorF::TakeFields() {
  TSetEntry& set = CurrentSet();
  TRatioEntry& ratio = set.Ratios[static_cast<std::size_t>(Ratio())];
  set.Name = ui_->txtName->text();
  ratio.Ratio = ui_->txtRatio->text();
  ratio.Caption = ui_->txtCaption->text();
  set.From = ui_->chkFromEnd->isChecked() ? TMeasuredFrom::End : TMeasuredFrom::Start;
  Refresh();
}

void TSetEditorF::Refresh() {
  bool valid = true;
  for (int row = 0; row < static_cast<int>(sets_.size()); ++row) {
    const TSetEntry& entry = sets_[static_cast<std::size_t>(row)];
    const QStringList faults = Faults(row);
    valid = valid && faults.isEmpty();
    ShowRow(*ui_->lstSets->item(row), entry.Name, entry.Name, QStringLiteral("(no name)"), faults);
  }
  const TSetEntry& set = CurrentSet();
  for (int row = 0; row < static_cast<int>(set.Ratios.size()); ++row) {
    const TRatioEntry& ratio = set.Ratios[static_cast<std::size_t>(row)];
    const QStringList faults = RatioFaults(ratio);
    ShowRow(*ui_->lstRatios->item(row), faults.isEmpty() ? RatioText(ratio) : QString(), ratio.Ratio,
            QStringLiteral("(no ratio)"), faults);
  }

  const TRatioEntry& ratio = set.Ratios[static_cast<std::size_t>(Ratio())];
  ShowFault(*ui_->txtName, *ui_->lblNameFault, NameFault(Set()));
  ShowFault(*ui_->txtRatio, *ui_->lblRatioFault, RatioFault(ratio));
  ShowFault(*ui_->txtCaption, *ui_->lblCaptionFault, CaptionFault(ratio));
  for (QWidget* field : std::initializer_list<QWidget*>{ui_->txtName, ui_->txtRatio, ui_->txtCaption, ui_->chkFromEnd})
    field->setEnabled(!set.BuiltIn);

  std::size_t own = 0;
  for (const TSetEntry& entry : sets_) own += entry.BuiltIn ? 0 : 1;
  const std::size_t count = set.Ratios.size();
  const auto last = static_cast<int>(count) - 1;
  ui_->btnAdd->setEnabled(own < system::kMaxLevelSets);
  ui_->btnRemove->setEnabled(!set.BuiltIn);
  ui_->btnAddRatio->setEnabled(!set.BuiltIn && RatioCount(count + 1));
  ui_->btnRemoveRatio->setEnabled(!set.BuiltIn && RatioCount(count - 1));
  ui_->btnMoveUp->setEnabled(!set.BuiltIn && Ratio() > 0);
  ui_->btnMoveDown->setEnabled(!set.BuiltIn && Ratio() < last);
  ShowSaveFault(valid);
}

// A new set starts as a copy of the selected one, to be changed from there.
void TSetEditorF::btnAddClick(QObject*) {
  std::vector<std::string> taken;
  for (const TSetEntry& entry : sets_) taken.push_back(entry.Name.toStdString());
  sets_.push_back({FromUtf8(system::FreeName("New set", taken)), CurrentSet().Ratios, false, CurrentSet().From});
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

}  // namespace octaro
