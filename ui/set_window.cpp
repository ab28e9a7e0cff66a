#include "ui/set_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidgetItem>
#include <algorithm>
#include <vector>

#include "calc/errors.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "system/csv.h"
#include "system/pivot_sets.h"
#include "ui/editor_text.h"
#include "ui/fault_label.h"
#include "ui/level_lines.h"
#include "ui_set_window.h"

namespace octaro {

namespace {

// The columns of the table.
enum : int { kCaption, kRatio, kLevel };

// The list's data for a kind of pivot points; a set's is its place in the
// sets, from 0 on.
int PivotsData(TPivotKind kind) { return -1 - static_cast<int>(kind); }

}  // namespace

TLevelSetF::TLevelSetF(QWidget* parent) : QWidget(parent, Qt::Tool), ui_(std::make_unique<Ui::TLevelSetF>()) {
  ui_->setupUi(this);
  setObjectName("LevelSetF");
  ui_->tblLevels->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui_->tblLevels->horizontalHeader()->setSectionResizeMode(kRatio, QHeaderView::ResizeToContents);
  ui_->tblLevels->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* copy = new QAction(this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  ui_->tblLevels->addAction(copy);
  connect(copy, &QAction::triggered, this, platform::Guarded(this, &TLevelSetF::btnCopyAllClick, copy));
  connect(ui_->btnCopyAll, &QPushButton::clicked, this,
          platform::Guarded(this, &TLevelSetF::btnCopyAllClick, ui_->btnCopyAll));
  connect(ui_->cboSet, &QComboBox::activated, this, platform::Guarded(this, &TLevelSetF::cboSetChange, ui_->cboSet));
  for (platform::TEdit* field : {ui_->txtClose, ui_->txtOpen})
    connect(field, &platform::TEdit::Changed, this, platform::Guarded(this, &TLevelSetF::txtSessionChange, field));
  QPalette fault = ui_->lblFault->palette();
  fault.setColor(QPalette::WindowText, platform::Resolve(kFaultColor, fault));
  ui_->lblFault->setPalette(fault);
  Show(system::TDesk());
}

TLevelSetF::~TLevelSetF() = default;

void TLevelSetF::Show(const system::TDesk& desk) {
  sets_ = desk.AllSets();
  const std::string& chosen = desk.ShownSet().Name;
  const auto found = std::find_if(sets_.begin(), sets_.end(), [&](const TLevelSet& set) { return set.Name == chosen; });
  const std::optional<TPivotKind> pivots = desk.ShownPivots();
  {
    const QSignalBlocker quiet(ui_->cboSet);
    ui_->cboSet->clear();
    for (std::size_t i = 0; i < sets_.size(); ++i)
      ui_->cboSet->addItem(QString::fromStdString(sets_[i].Name), static_cast<int>(i));
    ui_->cboSet->insertSeparator(ui_->cboSet->count());
    for (const TPivotKind kind : kPivotKinds)
      ui_->cboSet->addItem(QString::fromStdString(system::PivotSetName(kind)), PivotsData(kind));
    chosen_ = pivots                 ? ui_->cboSet->findData(PivotsData(*pivots))
              : found == sets_.end() ? 0
                                     : static_cast<int>(found - sets_.begin());
    ui_->cboSet->setCurrentIndex(chosen_);
  }
  const system::TInstrument& active = desk.Active();
  const bool another = sessionOf_ != active.Id;
  sessionOf_ = active.Id;
  filling_ = true;
  const std::pair<platform::TEdit*, const std::string*> session[] = {{ui_->txtClose, &active.Desk.CloseText},
                                                                     {ui_->txtOpen, &active.Desk.OpenText}};
  for (const auto& [field, kept] : session)
    if ((another || system::KeptPriceFault(field->Text().toStdString()).empty()) && field->Text() != FromUtf8(*kept))
      field->SetText(FromUtf8(*kept));
  filling_ = false;
  calculation_.reset();
  if (desk.Last()) calculation_ = SetCalculationOf(*desk.Last());
  ShowLevels();
}

void TLevelSetF::TakeTurnsWith(QWidget& main) {
  // Qt keeps the main window's shortcuts working while its tool window is
  // active.
  auto* switchWindows = new QAction(&main);
  switchWindows->setShortcut(Qt::Key_F6);
  main.addAction(switchWindows);
  connect(switchWindows, &QAction::triggered, this, [this, &main] {
    QWidget* other = isActiveWindow() ? &main : static_cast<QWidget*>(this);
    if (!other->isVisible()) return;
    other->raise();
    other->activateWindow();
  });
}

system::TShownLevels TLevelSetF::Shown() const {
  const std::optional<TPivotKind> kind = Pivots();
  if (!kind) return &sets_[static_cast<std::size_t>(ui_->cboSet->itemData(chosen_).toInt())];
  system::TShownPivots pivots{*kind, ui_->txtClose->Text().toStdString()};
  // An empty field is no open, as in a batch's row.
  if (NeedsOpen(*kind) && !ui_->txtOpen->Text().isEmpty()) pivots.OpenText = ui_->txtOpen->Text().toStdString();
  return pivots;
}

std::optional<TPivotKind> TLevelSetF::Pivots() const {
  const int entry = ui_->cboSet->itemData(chosen_).toInt();
  return entry < 0 ? std::optional(kPivotKinds[static_cast<std::size_t>(-1 - entry)]) : std::nullopt;
}

system::TWindowPlace TLevelSetF::Place() const {
  return {pos().x(), pos().y(), width(), height(), screen() != nullptr ? screen()->name().toStdString() : ""};
}

void TLevelSetF::ShowBeside(const QWidget& main, const std::optional<system::TWindowPlace>& kept) {
  if (!placed_ && kept) {
    placed_ = true;
    std::vector<system::TScreenRoom> rooms;
    for (const QScreen* screen : QGuiApplication::screens()) {
      const QRect room = screen->availableGeometry();
      rooms.push_back({screen->name().toStdString(), room.x(), room.y(), room.width(), room.height()});
    }
    // Its own frame is known once it is shown; the main window's stands in.
    const QSize frame = main.frameGeometry().size() - main.size();
    const system::TWindowPlace place = system::PlacedOnScreens(*kept, rooms, frame.width(), frame.height());
    move(place.X, place.Y);
    resize(place.Width, place.Height);
  }
  if (!placed_) {
    placed_ = true;
    const QRect beside = main.frameGeometry();
    const QRect room = main.screen()->availableGeometry();
    constexpr int kGap = 8;
    // The frame's own size is known once it is shown; the client's stands
    // in for it.
    const int right = beside.right() + 1 + kGap;
    const int left = beside.left() - kGap - width();
    const int x = right + width() <= room.right() + 1 ? right
                  : left >= room.left()               ? left
                                                      : std::clamp(right, room.left(), room.right() + 1 - width());
    move(x, std::clamp(beside.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
  }
  setAttribute(Qt::WA_ShowWithoutActivating);
  show();
}

void TLevelSetF::cboSetChange(QObject*) {
  const int picked = ui_->cboSet->currentIndex();
  if (picked == chosen_) return;
  chosen_ = picked;
  ShowLevels();
  const std::optional<TPivotKind> kind = Pivots();
  if (OnSetChosen) OnSetChosen(kind ? system::PivotSetName(*kind) : sets_[static_cast<std::size_t>(picked)].Name);
}

void TLevelSetF::txtSessionChange(QObject*) {
  if (filling_) return;
  if (OnSessionTyped) OnSessionTyped(ui_->txtClose->Text().toStdString(), ui_->txtOpen->Text().toStdString());
  ShowLevels();
}

// A caption the trader typed goes to a spreadsheet as text.
void TLevelSetF::btnCopyAllClick(QObject*) {
  std::vector<TLevelLine> lines;
  const system::TShownLevels shown = Shown();
  const auto* set = std::get_if<const TLevelSet*>(&shown);
  for (int row = 0; row < ui_->tblLevels->rowCount(); ++row) {
    // A pivot point's name is the program's own.
    const std::string typed = set != nullptr ? (*set)->Ratios[static_cast<std::size_t>(row)].Caption : std::string();
    lines.emplace_back(
        typed.empty() ? ui_->tblLevels->item(row, kCaption)->text() : FromUtf8(system::ExportedText(typed)),
        ui_->tblLevels->item(row, kLevel)->text());
  }
  CopyLevelLines(lines);
}

TLevelSetF::TShowing TLevelSetF::Calculated() const {
  if (!calculation_) return {};
  const std::optional<TPivotKind> kind = Pivots();
  if (!kind) return {CalculateSetLevels(*calculation_, *std::get<const TLevelSet*>(Shown())), {}};
  const system::TShownPivots pivots = std::get<system::TShownPivots>(Shown());
  if (pivots.CloseText.empty()) return {std::nullopt, "Type the session's close."};
  if (NeedsOpen(*kind) && !pivots.OpenText)
    return {std::nullopt, "Type the session's open: DeMark pivot points need it."};
  try {
    return {CalculatePivotLevels(*calculation_, *kind, pivots.CloseText, pivots.OpenText), {}};
  } catch (const EInvalidPriceText& error) {
    return {std::nullopt, FromUtf8(AsSentence(error.what()))};
  } catch (const EPriceOverflow& error) {
    return {std::nullopt, FromUtf8(AsSentence(error.what()))};
  }
}

void TLevelSetF::ShowLevels() {
  const std::optional<TPivotKind> kind = Pivots();
  const std::pair<QWidget*, bool> fields[] = {{ui_->lblClose, kind.has_value()},
                                              {ui_->txtClose, kind.has_value()},
                                              {ui_->lblOpen, kind && NeedsOpen(*kind)},
                                              {ui_->txtOpen, kind && NeedsOpen(*kind)}};
  for (const auto& [field, shown] : fields) field->setVisible(shown);
  const auto [levels, fault] = Calculated();
  ui_->lblFault->setText(fault);
  ui_->lblFault->setVisible(!fault.isEmpty());
  ui_->lblMeasure->setVisible(fault.isEmpty());
  ui_->tblLevels->setColumnHidden(kRatio, kind.has_value());
  QTableWidget& table = *ui_->tblLevels;
  table.setRowCount(levels ? static_cast<int>(levels->Levels.size()) : 0);
  for (int row = 0; row < table.rowCount(); ++row) {
    const TSetLevel& level = levels->Levels[static_cast<std::size_t>(row)];
    const std::pair<int, QString> cells[] = {{kCaption, level.Caption}, {kRatio, level.Ratio}, {kLevel, level.Text}};
    for (const auto& [column, text] : cells) {
      auto* item = new QTableWidgetItem(text);
      if (column != kCaption) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setToolTip(levels->LevelMeaning(level));
      table.setItem(row, column, item);
    }
  }
  ui_->lblMeasure->setText(levels ? levels->Measure + " \u00B7 " + FromUtf8(ArithmeticName(levels->Arithmetic))
                                  : QString());
  ui_->btnCopyAll->setEnabled(levels.has_value());
  ui_->chrLevels->SetLevels(levels ? std::optional(ChartLevels(*levels, calculation_->Separator)) : std::nullopt,
                            fault.isEmpty() ? TLevelChart::kNoCalculation : fault);
}

void TLevelSetF::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (OnClose) platform::Application().Guarded(OnClose);
}

}  // namespace octaro
