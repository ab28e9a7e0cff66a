#include "ui/capr01.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "calc/errors.h"
#include "calc/price_text.h"
#include "calc/visible_text.h"
#include "octaro_version.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "platform/format_settings.h"
#include "platform/message_box.h"
#include "system/file_text.h"
#include "system/level_sets.h"
#include "ui/editor_text.h"
#include "ui/instruments.h"
#include "ui/label_sizing.h"
#include "ui/level_lines.h"
#include "ui/level_set_window.h"
#include "ui/level_sets.h"
#include "ui/levels_file.h"
#include "ui/splash.h"
#include "ui_capr01.h"

namespace octaro {

TCaPr01F* CaPr01F = nullptr;

namespace {

constexpr const char* kBannerLine = "If you like Octaro, you'll love Veltra Suite.  Click here for more details.";

// A result shows left-justified in seven characters at least: a shorter one
// has blanks after it, which a selection shows.
constexpr qsizetype kResultWidth = 7;

// Round Prices: whole numbers, else as the active instrument writes prices
// (two decimals with Standard).
TPrecision RoundPricesPrecision(bool roundPrices, const TPrecision& instrument) {
  return roundPrices ? TPrecision{TDecimals{0}} : instrument;
}

char Separator() { return UsableSeparator(platform::FormatSettings().DecimalSeparator()); }

// A handler as Qt calls it: through the application's guarded call.
std::function<void()> Guarded(TCaPr01F* form, void (TCaPr01F::*handler)(QObject*), QObject* sender) {
  return [form, handler, sender] { platform::Application().Guarded([=] { (form->*handler)(sender); }); };
}

}  // namespace

TCaPr01F::TCaPr01F() : ui_(std::make_unique<Ui::TCaPr01F>()) {
  ui_->setupUi(this);
  SetCaption("Octaro, V" OCTARO_VERSION_SHORT);
  SetMainFrame();
  SetClient(ui_->centralwidget, ui_->MainMenu1);
  ui_->btnCalc->setDefault(true);
  SetCancelButton(ui_->btnClose);
  levelFields_ = {ui_->txt125, ui_->txt250, ui_->txt333,  ui_->txt375,  ui_->txt500,  ui_->txt625,  ui_->txt666,
                  ui_->txt750, ui_->txt875, ui_->txt1000, ui_->txt1250, ui_->txt1500, ui_->txt1750, ui_->txt2000};
  // The captions are the engine's, as the command and Copy All Levels write
  // them; a field is named by its caption.
  const std::array<QLabel*, kLevelCount + 1> captions{
      ui_->Label15, ui_->Label1,  ui_->Label4,  ui_->Label5,  ui_->Label6,  ui_->Label7,  ui_->Label8, ui_->Label9,
      ui_->Label10, ui_->Label11, ui_->Label12, ui_->Label16, ui_->Label13, ui_->Label17, ui_->Label14};
  const auto fields = ResultFields();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    captions[i]->setText(kResultCaptions[i]);
    const std::string_view name = CaptionName(kResultCaptions[i]);
    fields[i]->setAccessibleName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  for (QLabel* label : findChildren<QLabel*>()) FitLabelToText(*label);

  CopyAllLevels1 = new QAction("Copy All Levels", this);
  CopyAllLevels1->setObjectName("CopyAllLevels1");
  CopyAllLevels1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  CopyAllLevels1->setEnabled(false);
  addAction(CopyAllLevels1);
  for (platform::TEdit* result : ResultFields()) {
    result->SetPaddedWidth(kResultWidth);
    result->OnContextMenu = [this](QMenu& menu) {
      menu.addSeparator();
      menu.addAction(CopyAllLevels1);
    };
  }

  ui_->Banner1->SetLines({kBannerLine});
  ui_->Banner1->SetScrollInterval(50);
  ui_->Banner1->SetScrollPixels(2);
  ui_->Banner1->SetColor(platform::clBtnFace);

  const auto guarded = [this](void (TCaPr01F::*handler)(QObject*), QObject* sender) {
    return Guarded(this, handler, sender);
  };
  OnShow = [this] { FormShow(this); };
  connect(ui_->txtHigh, &platform::TEdit::Changed, this, guarded(&TCaPr01F::txtLowChange, ui_->txtHigh));
  connect(ui_->txtLow, &platform::TEdit::Changed, this, guarded(&TCaPr01F::txtLowChange, ui_->txtLow));
  for (QRadioButton* option : {ui_->optBull, ui_->optBear}) {
    const auto changed = guarded(&TCaPr01F::txtLowChange, option);
    connect(option, &QRadioButton::toggled, this, [changed](bool selected) {
      if (selected) changed();
    });
  }
  connect(ui_->btnCalc, &QPushButton::clicked, this, guarded(&TCaPr01F::btnCalcClick, ui_->btnCalc));
  connect(ui_->btnClose, &QPushButton::clicked, this, guarded(&TCaPr01F::btnCloseClick, ui_->btnClose));
  connect(ui_->Exit1, &QAction::triggered, this, guarded(&TCaPr01F::btnCloseClick, ui_->Exit1));
  connect(ui_->About1, &QAction::triggered, this, guarded(&TCaPr01F::About1Click, ui_->About1));
  connect(ui_->Instruments1, &QAction::triggered, this, guarded(&TCaPr01F::Instruments1Click, ui_->Instruments1));
  connect(ui_->SaveLevelsAs1, &QAction::triggered, this, guarded(&TCaPr01F::SaveLevelsAs1Click, ui_->SaveLevelsAs1));
  connect(CopyAllLevels1, &QAction::triggered, this, guarded(&TCaPr01F::CopyAllLevels1Click, CopyAllLevels1));
  connect(ui_->LevelSets1, &QAction::triggered, this, guarded(&TCaPr01F::LevelSets1Click, ui_->LevelSets1));
  connect(ui_->ShowLevelSet1, &QAction::triggered, this, guarded(&TCaPr01F::ShowLevelSet1Click, ui_->ShowLevelSet1));
  connect(ui_->Options1, &QMenu::aboutToShow, this, guarded(&TCaPr01F::Options1Popup, ui_->Options1));
  // A box cannot come while the menu is up.
  connect(ui_->Options1, &QMenu::aboutToHide, this, [this] {
    optionsOpen_ = false;
    if (std::exchange(cornerPending_, false)) ui_->MainMenu1->setCornerWidget(lblInstrument, Qt::TopRightCorner);
    QTimer::singleShot(0, this, [this] {
      platform::Application().Guarded([this] {
        const std::string report = system::CollisionReport(store_.File(), std::exchange(collisions_, {}));
        if (!report.empty()) platform::ShowWarningBox("Octaro", report, this);
      });
    });
  });
  ui_->Banner1->OnClick = [this] { About1Click(ui_->Banner1); };

  InstrumentsEnd = ui_->Options1->actions().constFirst();
  InstrumentItems = new QActionGroup(this);
  lblInstrument = new QLabel(ui_->MainMenu1);
  lblInstrument->setObjectName("lblInstrument");
  lblInstrument->setContentsMargins(0, 0, 4, 0);
  // As high as the menu bar, its text level with the menus'.
  lblInstrument->setMinimumHeight(ui_->MainMenu1->sizeHint().height());
  lblInstrument->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ShowInstruments();

  LevelSetF = new TLevelSetF(this);
  LevelSetF->setObjectName("LevelSetF");
  LevelSetF->OnSetChosen = [this] {
    activeLevelSet_ = LevelSetF->ChosenSet();
    SaveSettings();
  };
  // Closed by the user; the program's end closes nothing.
  LevelSetF->OnClose = [this] {
    if (!isVisible()) return;
    ui_->ShowLevelSet1->setChecked(false);
    levelSetShown_ = false;
    SaveSettings();
  };
  // F6 takes the keyboard to the level set window and back, as it moves
  // between an application's panes: a tool window is not on the system's
  // window switcher. Qt keeps the main window's shortcuts working while its
  // tool window is active.
  auto* switchWindows = new QAction(this);
  switchWindows->setShortcut(Qt::Key_F6);
  addAction(switchWindows);
  connect(switchWindows, &QAction::triggered, this, [this] {
    QWidget* other = LevelSetF->isActiveWindow() ? static_cast<QWidget*>(this) : LevelSetF;
    if (!other->isVisible()) return;
    other->raise();
    other->activateWindow();
  });
}

TCaPr01F::~TCaPr01F() = default;

void TCaPr01F::btnCloseClick(QObject*) { close(); }

void TCaPr01F::btnCalcClick(QObject*) {
  Calculate({ui_->txtHigh->Text().toStdString(), ui_->txtLow->Text().toStdString(), ui_->txtStart->Text().toStdString(),
             ui_->optBear->isChecked() ? TDirection::Bear : TDirection::Bull},
            Separator());
}

void TCaPr01F::Calculate(const TRangeInput& input, char separator) {
  const bool roundPrices = ui_->chkRound->isChecked();
  const bool standard = ActiveInstrument().Name == system::kStandardName;
  const TPrecision precision = RoundPricesPrecision(roundPrices, ActiveInstrument().Precision);
  TRangeOutput output;
  try {
    output = CalculateLevels(input, precision, ArithmeticFor(precision, standard), separator);
  } catch (const EHighNotAboveLow& error) {
    platform::ShowErrorBox("Error", error.what(), nullptr);
    throw platform::EAbort();
  }
  ui_->txtRange->SetText(QString::fromStdString(output.RangeText));
  for (std::size_t i = 0; i < kLevelCount; ++i) levelFields_[i]->SetText(QString::fromStdString(output.LevelTexts[i]));
  calculated_ = TCalculated{input, separator, roundPrices};
  LevelSetF->ShowCalculation(TSetCalculation{input, precision, separator, standard});
  CopyAllLevels1->setEnabled(true);
  ui_->SaveLevelsAs1->setEnabled(true);
  // The separator may have changed since the corner was written.
  ShowActiveInstrument();
}

void TCaPr01F::Recalculate() {
  if (calculated_) Calculate(calculated_->Input, calculated_->Separator);
}

void TCaPr01F::InstrumentItemClick(QObject* sender) {
  active_ = static_cast<std::size_t>(static_cast<QAction*>(sender)->data().toULongLong());
  ShowActiveInstrument();
  if (ActiveInstrument().Name != system::kStandardName) ui_->chkRound->setChecked(false);
  Recalculate();
  SaveSettings();
}

void TCaPr01F::Instruments1Click(QObject*) {
  std::optional<std::vector<system::TInstrument>> edited =
      EditInstruments(this, instruments_, Separator(), [this](const std::vector<system::TInstrument>& instruments) {
        system::TSettings settings = CurrentSettings();
        settings.Instruments = instruments;
        return store_.SizeFault(settings);
      });
  if (!edited || *edited == instruments_) return;
  // The active one by its identity: renamed, it stays active.
  const std::string active = active_ == 0 ? std::string() : ActiveInstrument().Id;
  instruments_ = std::move(*edited);
  active_ = 0;
  for (std::size_t i = 1; i < instruments_.size(); ++i) {
    if (instruments_[i].Id.empty()) instruments_[i].Id = system::NewEntryId();
    else if (!active.empty() && instruments_[i].Id == active) active_ = i;
  }
  ShowInstruments();
  Recalculate();
  SaveSettings();
}

void TCaPr01F::LevelSets1Click(QObject*) {
  std::optional<std::vector<system::TOwnSet>> edited =
      EditLevelSets(this, levelSets_, Separator(), [this](const std::vector<system::TOwnSet>& sets) {
        system::TSettings settings = CurrentSettings();
        settings.LevelSets = sets;
        return store_.SizeFault(settings);
      });
  if (!edited || *edited == levelSets_) return;
  // The one shown by its identity: renamed, it stays shown; Standard where
  // it is gone.
  const auto shown = std::find_if(levelSets_.begin(), levelSets_.end(),
                                  [this](const system::TOwnSet& set) { return set.Set.Name == activeLevelSet_; });
  const std::string id = shown == levelSets_.end() ? std::string() : shown->Id;
  levelSets_ = std::move(*edited);
  for (system::TOwnSet& set : levelSets_) {
    if (set.Id.empty()) set.Id = system::NewEntryId();
    else if (!id.empty() && set.Id == id) activeLevelSet_ = set.Set.Name;
  }
  LevelSetF->SetLevelSets(system::AllLevelSets(levelSets_), activeLevelSet_);
  activeLevelSet_ = LevelSetF->ChosenSet();
  SaveSettings();
}

void TCaPr01F::Options1Popup(QObject*) {
  optionsOpen_ = true;
  const system::TSettingsStore::TSync sync = store_.Refresh(CurrentSettings());
  collisions_.insert(collisions_.end(), sync.Collisions.begin(), sync.Collisions.end());
  TakeSettings(sync.Settings);
}

void TCaPr01F::ShowLevelSet1Click(QObject*) {
  levelSetShown_ = ui_->ShowLevelSet1->isChecked();
  if (levelSetShown_) ShowLevelSetWindow();
  else LevelSetF->hide();
  SaveSettings();
}

void TCaPr01F::ShowLevelSetWindow() {
  if (!levelSetPlaced_) {
    levelSetPlaced_ = true;
    const QRect main = frameGeometry();
    const QRect room = screen()->availableGeometry();
    constexpr int kGap = 8;
    // The frame's own size is known once it is shown; the client's stands
    // in for it.
    const int width = LevelSetF->width();
    const int right = main.right() + 1 + kGap;
    const int left = main.left() - kGap - width;
    const int x = right + width <= room.right() + 1 ? right
                  : left >= room.left()             ? left
                                                    : std::clamp(right, room.left(), room.right() + 1 - width);
    LevelSetF->move(x,
                    std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - LevelSetF->height())));
  }
  // The main window keeps the keyboard: Enter still calculates.
  LevelSetF->setAttribute(Qt::WA_ShowWithoutActivating);
  LevelSetF->show();
}

void TCaPr01F::SaveLevelsAs1Click(QObject*) {
  if (levelsFile_.isEmpty()) levelsFile_ = QDir::home().filePath("levels.csv");
  // Qt's own dialog on every system: the same to use, and to test, everywhere.
  QFileDialog dialog(this, "Save Levels As", levelsFile_, "CSV files (*.csv);;All files (*)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("csv");
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  activateWindow();
  if (!chosen) return;
  levelsFile_ = dialog.selectedFiles().constFirst();
  TSavedLevels levels{calculated_->Input, {}, ActiveInstrument(), calculated_->RoundPrices, calculated_->Separator};
  const auto fields = ResultFields();
  for (std::size_t i = 0; i < fields.size(); ++i) levels.Results[i] = fields[i]->Text().toStdString();
  const std::string fault = SaveLevelsFile(levelsFile_, levels);
  if (!fault.empty()) platform::ShowErrorBox("Octaro", fault, this);
}

void TCaPr01F::UseSettings(std::filesystem::path file, system::TSettings settings) {
  settingsReport_ = system::SettingsReport(file, settings);
  store_ = system::TSettingsStore(std::move(file), std::move(settings));
  levelSetShown_ = store_.Read().LevelSetShown;
  ui_->ShowLevelSet1->setChecked(levelSetShown_);
  ShowSettings(store_.Read());
  ui_->chkRound->setChecked(ActiveInstrument().Name == system::kStandardName);
}

void TCaPr01F::ShowSettings(const system::TSettings& settings) {
  const system::TInstrument before = ActiveInstrument();
  instruments_ = settings.Instruments;
  levelSets_ = settings.LevelSets;
  activeLevelSet_ = settings.ActiveLevelSet;
  LevelSetF->SetLevelSets(system::AllLevelSets(levelSets_), activeLevelSet_);
  activeLevelSet_ = LevelSetF->ChosenSet();
  Activate(settings.Active);
  ShowInstruments();
  if (!(ActiveInstrument() == before)) Recalculate();
}

void TCaPr01F::TakeSettings(const system::TSettings& settings) {
  if (settings.Instruments != instruments_ || settings.LevelSets != levelSets_ ||
      settings.Active != ActiveInstrument().Name || settings.ActiveLevelSet != activeLevelSet_)
    ShowSettings(settings);
}

void TCaPr01F::Activate(const std::string& name) {
  const auto found = std::find_if(instruments_.begin(), instruments_.end(),
                                  [&name](const system::TInstrument& instrument) { return instrument.Name == name; });
  active_ = found == instruments_.end() ? 0 : static_cast<std::size_t>(found - instruments_.begin());
}

system::TSettings TCaPr01F::CurrentSettings() const {
  system::TSettings settings;
  settings.Instruments = instruments_;
  settings.Active = ActiveInstrument().Name;
  settings.LevelSets = levelSets_;
  settings.ActiveLevelSet = activeLevelSet_;
  settings.LevelSetShown = levelSetShown_;
  return settings;
}

// A change that cannot be saved holds for the run all the same.
void TCaPr01F::SaveSettings() {
  const system::TSettingsStore::TSync sync = store_.Save(CurrentSettings());
  if (sync.Fault.empty()) {
    TakeSettings(sync.Settings);
    const std::string report = system::CollisionReport(store_.File(), sync.Collisions);
    if (!report.empty()) platform::ShowWarningBox("Octaro", report, this);
    return;
  }
  const std::filesystem::path& file = store_.File();
  const std::string where = file.empty() ? "" : " in " + VisiblePath(system::PathText(file));
  platform::ShowWarningBox(
      "Octaro", "The settings could not be saved" + where + ": " + sync.Fault + ". The change holds until Octaro ends.",
      this);
}

void TCaPr01F::ShowInstruments() {
  qDeleteAll(InstrumentItems->actions());
  for (std::size_t i = 0; i < instruments_.size(); ++i) {
    // An "&" in a name is shown as itself, not taken for a mnemonic.
    auto* item = new QAction(QString::fromStdString(instruments_[i].Name).replace('&', "&&"), InstrumentItems);
    item->setCheckable(true);
    item->setChecked(i == active_);
    item->setData(static_cast<qulonglong>(i));
    ui_->Options1->insertAction(InstrumentsEnd, item);
    connect(item, &QAction::triggered, this, Guarded(this, &TCaPr01F::InstrumentItemClick, item));
  }
  ShowActiveInstrument();
}

// In the room the menus leave, so that it neither widens the window nor
// hides a menu: the instrument, its precision and the arithmetic its levels
// are calculated in. Where that is too long, the decimals are written short
// ("5 dp"), and then the name is shortened in the middle; the whole is in
// the tooltip.
void TCaPr01F::ShowActiveInstrument() {
  const system::TInstrument& active = ActiveInstrument();
  const std::string arithmetic =
      " \u00B7 " +
      std::string(ArithmeticName(ArithmeticFor(RoundPricesPrecision(ui_->chkRound->isChecked(), active.Precision),
                                               active.Name == system::kStandardName)));
  const QString whole = FromUtf8(system::InstrumentText(active, Separator()) + arithmetic);
  const QString tail = FromUtf8(" \u00B7 " + system::PrecisionText(active.Precision, Separator(), true) + arithmetic);
  lblInstrument->clear();
  const int room = ui_->centralwidget->width() - ui_->MainMenu1->sizeHint().width();
  const QFontMetrics metrics = lblInstrument->fontMetrics();
  const QString name = FromUtf8(active.Name);
  const int nameRoom = room - metrics.horizontalAdvance(tail);
  const QString shown = metrics.horizontalAdvance(whole) <= room ? whole
                        : nameRoom >= metrics.horizontalAdvance("WW\u2026W")
                            ? metrics.elidedText(name, Qt::ElideMiddle, nameRoom) + tail
                            : metrics.elidedText(name + tail, Qt::ElideMiddle, room);
  lblInstrument->setText(shown);
  lblInstrument->setToolTip(shown == whole ? QString() : whole);
  // The menu bar lays its corner out when it is given one, and not when the
  // corner's size changes.
  if (optionsOpen_) cornerPending_ = true;
  else ui_->MainMenu1->setCornerWidget(lblInstrument, Qt::TopRightCorner);
}

void TCaPr01F::FormShow(QObject*) {
  SplashF->ShowModal();
  ui_->txtHigh->setFocus();
  if (levelSetShown_) ShowLevelSetWindow();
  // Over the window, once it is on the screen.
  if (!settingsReport_.empty())
    QTimer::singleShot(0, this, [this] {
      platform::Application().Guarded(
          [this] { platform::ShowWarningBox("Octaro", std::exchange(settingsReport_, {}), this); });
    });
}

void TCaPr01F::txtLowChange(QObject*) {
  ui_->txtStart->SetText(ui_->optBull->isChecked() ? ui_->txtLow->Text() : ui_->txtHigh->Text());
}

void TCaPr01F::CopyAllLevels1Click(QObject*) {
  std::vector<TLevelLine> lines;
  const auto fields = ResultFields();
  for (std::size_t i = 0; i < fields.size(); ++i) lines.emplace_back(kResultCaptions[i], fields[i]->Text());
  CopyLevelLines(lines);
}

std::array<platform::TEdit*, kLevelCount + 1> TCaPr01F::ResultFields() const {
  std::array<platform::TEdit*, kLevelCount + 1> fields{ui_->txtRange};
  std::copy(levelFields_.begin(), levelFields_.end(), fields.begin() + 1);
  return fields;
}

void TCaPr01F::About1Click(QObject*) {
  SplashF->SetCaption("About Octaro");
  SplashF->ShowModal();
}

}  // namespace octaro
