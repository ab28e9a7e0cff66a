#include "ui/set_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidgetItem>
#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "system/csv.h"
#include "ui/editor_text.h"
#include "ui/level_lines.h"
#include "ui_set_window.h"

namespace octaro {

namespace {

// The columns of the table.
enum : int { kCaption, kRatio, kLevel };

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
  Show(system::TDesk());
}

TLevelSetF::~TLevelSetF() = default;

void TLevelSetF::Show(const system::TDesk& desk) {
  sets_ = desk.AllSets();
  const std::string& chosen = desk.ShownSet().Name;
  const auto found = std::find_if(sets_.begin(), sets_.end(), [&](const TLevelSet& set) { return set.Name == chosen; });
  chosen_ = found == sets_.end() ? 0 : static_cast<std::size_t>(found - sets_.begin());
  {
    const QSignalBlocker quiet(ui_->cboSet);
    ui_->cboSet->clear();
    for (const TLevelSet& set : sets_) ui_->cboSet->addItem(QString::fromStdString(set.Name));
    ui_->cboSet->setCurrentIndex(static_cast<int>(chosen_));
  }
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
  const auto picked = static_cast<std::size_t>(ui_->cboSet->currentIndex());
  if (picked == chosen_) return;
  chosen_ = picked;
  ShowLevels();
  if (OnSetChosen) OnSetChosen(sets_[chosen_].Name);
}

// A caption the trader typed goes to a spreadsheet as text.
void TLevelSetF::btnCopyAllClick(QObject*) {
  std::vector<TLevelLine> lines;
  const std::vector<TRatio>& ratios = sets_[chosen_].Ratios;
  for (int row = 0; row < ui_->tblLevels->rowCount(); ++row) {
    const std::string& typed = ratios[static_cast<std::size_t>(row)].Caption;
    lines.emplace_back(
        typed.empty() ? ui_->tblLevels->item(row, kCaption)->text() : FromUtf8(system::ExportedText(typed)),
        ui_->tblLevels->item(row, kLevel)->text());
  }
  CopyLevelLines(lines);
}

void TLevelSetF::ShowLevels() {
  std::optional<TSetLevels> levels;
  if (calculation_) levels = CalculateSetLevels(*calculation_, sets_[chosen_]);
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
  ui_->chrLevels->SetLevels(levels ? std::optional(ChartLevels(*levels, calculation_->Separator)) : std::nullopt);
}

void TLevelSetF::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (OnClose) platform::Application().Guarded(OnClose);
}

}  // namespace octaro
