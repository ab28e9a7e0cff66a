/*
 * Runs the calculator's main window and ties its input fields, results, menus and separate level
 * set window to one shared desk_. A handler changes desk_, writes it through Save and redraws
 * through ShowDesk, which compares the active instrument with shown_ to decide whether to
 * calculate again. Calculate stores its result in desk_, and ShowResults passes that on to the
 * displays. UseSettings replaces the whole desk, and SplashF must exist before the window is
 * shown, since FormShow opens it.
 */
#include "ui/capr01.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "calc/errors.h"
#include "calc/price_text.h"
#include "octaro_version.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "platform/format_settings.h"
#include "platform/message_box.h"
#include "ui/instrument_editor.h"
#include "ui/instrument_menu.h"
#include "ui/label_sizing.h"
#include "ui/range_fields.h"
#include "ui/result_fields.h"
#include "ui/result_hint.h"
#include "ui/saved_levels.h"
#include "ui/set_editor.h"
#include "ui/set_window.h"
#include "ui/splash.h"
#include "ui_capr01.h"

namespace octaro {

using platform::Guarded;

TCaPr01F* CaPr01F = nullptr;

namespace {

constexpr const char* kBannerLine = "If you like Octaro, you'll love Veltra Suite.  Click here for more details.";

// Read afresh at each call, so a changed system separator applies to the next calculation or
// redraw.
char Separator() { return UsableSeparator(platform::FormatSettings().DecimalSeparator()); }

}  // namespace

TCaPr01F::TCaPr01F() : ui_(std::make_unique<Ui::TCaPr01F>()) {
  ui_->setupUi(this);
  SetCaption("Octaro, V" OCTARO_VERSION_SHORT);
  SetMainFrame();
  SetClient(ui_->centralwidget, ui_->MainMenu1);
  ui_->btnCalc->setDefault(true);
  SetCancelButton(ui_->btnClose);
  resultFields_ = std::make_unique<TResultFields>(*ui_, *this);
  // The action belongs to resultFields_, so it must be fetched before the items table below
  // connects it.
  CopyAllLevels1 = &resultFields_->CopyAll();
  for (QLabel* label : findChildren<QLabel*>()) FitLabelToText(*label);
  hint_ = std::make_unique<TResultHint>(*ui_->centralwidget);

  ui_->Banner1->SetLines({kBannerLine});
  ui_->Banner1->SetScrollInterval(50);
  ui_->Banner1->SetScrollPixels(2);
  ui_->Banner1->SetColor(platform::clBtnFace);

  OnShow = [this] { FormShow(this); };
  rangeFields_ = new TRangeFields(*ui_->txtHigh, *ui_->txtLow, *ui_->txtStart, *ui_->optBull, *ui_->optBear, this);
  connect(rangeFields_, &TRangeFields::StartToFollow, this,
          [this](QObject* sender) { Guarded(this, &TCaPr01F::txtLowChange, sender)(); });
  // This handler and the next go through InstrumentMenu, which is created further down, so nothing
  // before that point may edit the range or toggle chkRound.
  connect(rangeFields_, &TRangeFields::Edited, this, [this] { ShowCorner(); });
  connect(ui_->chkRound, &QCheckBox::toggled, this, [this] { ShowCorner(); });
  connect(ui_->btnCalc, &QPushButton::clicked, this, Guarded(this, &TCaPr01F::btnCalcClick, ui_->btnCalc));
  connect(ui_->btnClose, &QPushButton::clicked, this, Guarded(this, &TCaPr01F::btnCloseClick, ui_->btnClose));
  const std::pair<QAction*, void (TCaPr01F::*)(QObject*)> items[] = {
      {ui_->Exit1, &TCaPr01F::btnCloseClick},
      {ui_->About1, &TCaPr01F::About1Click},
      {ui_->Instruments1, &TCaPr01F::Instruments1Click},
      {ui_->SaveLevelsAs1, &TCaPr01F::SaveLevelsAs1Click},
      {CopyAllLevels1, &TCaPr01F::CopyAllLevels1Click},
      {ui_->LevelSets1, &TCaPr01F::LevelSets1Click},
      {ui_->ShowLevelSet1, &TCaPr01F::ShowLevelSet1Click}};
  for (const auto& [item, handler] : items) connect(item, &QAction::triggered, this, Guarded(this, handler, item));
  // Made first: it learns that the menu is up before the items are looked at.
  InstrumentMenu = new TInstrumentMenu(*ui_->Options1, *ui_->MainMenu1, *ui_->centralwidget);
  InstrumentMenu->OnPick = [this](QAction* item) { Guarded(this, &TCaPr01F::InstrumentItemClick, item)(); };
  connect(ui_->Options1, &QMenu::aboutToShow, this, Guarded(this, &TCaPr01F::Options1Popup, ui_->Options1));
  ui_->Banner1->OnClick = [this] { About1Click(ui_->Banner1); };

  // Needs rangeFields_, resultFields_, hint_ and InstrumentMenu, so it comes last.
  ShowDesk();
}

TCaPr01F::~TCaPr01F() = default;

// Made when it is first shown: most runs never show it, and its table and
// chart would only slow the start.
void TCaPr01F::ShowLevelSetWindow() {
  if (LevelSetF == nullptr) {
    LevelSetF = new TLevelSetF(this);
    LevelSetF->OnSetChosen = [this](const std::string& name) {
      desk_.ShowSet(name);
      Save();
    };
    // Kept with the instrument as typed, and saved with the desk.
    LevelSetF->OnSessionTyped = [this](const std::string& close, const std::string& open) {
      hint_->SayNotKept(desk_.KeepSession(close, open).Fault, desk_.Active().Name);
    };
    // Closed by the user; the program's end closes nothing.
    LevelSetF->OnClose = [this] {
      if (!isVisible()) return;
      desk_.KeepLevelSetPlace(LevelSetF->Place());
      // In Qt setChecked does not emit triggered, so the handler is called by hand. It reads the
      // check mark, which therefore has to be cleared first.
      ui_->ShowLevelSet1->setChecked(false);
      ShowLevelSet1Click(ui_->ShowLevelSet1);
    };
    LevelSetF->TakeTurnsWith(*this);
    LevelSetF->Show(desk_);
  }
  LevelSetF->ShowBeside(*this, desk_.LevelSetPlace());
}

// A null LevelSetF means the window has not been asked for yet; ShowLevelSetWindow fills it when
// it makes it.
void TCaPr01F::ShowInLevelSetWindow() {
  if (LevelSetF != nullptr) LevelSetF->Show(desk_);
}

// Serves both the button and Exit1. The saving happens in closeEvent, which close() brings about.
void TCaPr01F::btnCloseClick(QObject*) { close(); }

// The range is kept before it is calculated, so desk_ is offered even one that Calculate rejects.
// In that case the exception skips Save, and the range waits for a later save.
void TCaPr01F::btnCalcClick(QObject*) {
  KeepRange();
  Calculate(rangeFields_->Typed(), Separator());
  Save(true);
}

void TCaPr01F::Calculate(const TRangeInput& input, char separator) {
  try {
    desk_.Calculate(input, ui_->chkRound->isChecked(), separator);
  } catch (const EHighNotAboveLow& error) {
    platform::ShowErrorBox("Error", error.what(), nullptr);
    // Unwinds the caller as well, so neither ShowResults nor the steps after Calculate run once
    // the user has seen the message.
    throw platform::EAbort();
  }
  ShowResults();
}

void TCaPr01F::ShowResults() {
  resultFields_->Show(desk_.Last());
  ShowInLevelSetWindow();
  // SaveLevelsAs1Click dereferences Last() without a test, so the item has to be off while there
  // is no result.
  ui_->SaveLevelsAs1->setEnabled(desk_.Last().has_value());
  hint_->Show(desk_);
  // The separator may have changed since the corner was written.
  ShowCorner();
}

// Works from the text as typed now, not from the last result, so the corner follows each edit
// before anything is calculated.
void TCaPr01F::ShowCorner() {
  InstrumentMenu->ShowCorner(desk_, rangeFields_->Typed(), ui_->chkRound->isChecked(), Separator());
}

void TCaPr01F::KeepRange() {
  if (rangeFields_->HoldRange()) hint_->SayNotKept(desk_.KeepRange(rangeFields_->Typed()).Fault, desk_.Active().Name);
}

void TCaPr01F::InstrumentItemClick(QObject* sender) {
  // Must come before Pick: the typed range belongs to the instrument that is still active.
  KeepRange();
  // The action's data carries the instrument's index as a number.
  desk_.Pick(static_cast<std::size_t>(static_cast<QAction*>(sender)->data().toULongLong()));
  if (!desk_.StandardActive()) ui_->chkRound->setChecked(false);
  Save();
  ShowDesk();
}

void TCaPr01F::Instruments1Click(QObject*) {
  std::optional<std::vector<system::TInstrument>> edited =
      EditInstruments(this, desk_.Instruments(), Separator(), SizeFault());
  // No value means there is nothing to take over. An unchanged list also ends here, which avoids a
  // needless write and redraw.
  if (!edited || system::SameInstruments(*edited, desk_.Instruments())) return;
  desk_.SetInstruments(std::move(*edited));
  Save();
  ShowDesk();
}

void TCaPr01F::LevelSets1Click(QObject*) {
  std::optional<std::vector<system::TOwnSet>> edited = EditLevelSets(this, desk_.OwnSets(), Separator(), SizeFault());
  if (!edited || *edited == desk_.OwnSets()) return;
  desk_.SetOwnSets(std::move(*edited));
  ShowInLevelSetWindow();
  Save();
}

void TCaPr01F::Options1Popup(QObject*) {
  const system::TDesk::TSync sync = desk_.Refresh();
  // The report is handed over to be shown after the menu closes, rather than while it is opening.
  InstrumentMenu->SayWhenClosed(system::CollisionReport(desk_.File(), sync.File.Collisions), *this);
  // The items are made again only where they changed: the menu is opening.
  if (sync.Changed) ShowDesk();
}

void TCaPr01F::ShowLevelSet1Click(QObject*) {
  desk_.SetLevelSetShown(ui_->ShowLevelSet1->isChecked());
  if (desk_.LevelSetShown()) ShowLevelSetWindow();
  else if (LevelSetF != nullptr) LevelSetF->hide();
  Save();
}

void TCaPr01F::SaveLevelsAs1Click(QObject*) {
  SaveLevelsAs(*this, *desk_.Last(), system::ShownLevels(desk_), levelsFile_);
}

void TCaPr01F::UseSettings(std::filesystem::path file, system::TSettings settings) {
  // Must be made first, because the next line moves file and settings away.
  settingsReport_ = system::SettingsReport(file, settings);
  desk_ = system::TDesk(std::move(file), std::move(settings));
  ui_->ShowLevelSet1->setChecked(desk_.LevelSetShown());
  // A change here emits toggled and so runs ShowCorner, which reads desk_; the new desk has to be
  // in place by now.
  ui_->chkRound->setChecked(desk_.StandardActive());
  // Makes ShowDesk find the same instrument, so the stored range is neither filled in nor
  // calculated at this point.
  shown_ = desk_.Active();
  ShowDesk();
}

// Another instrument brings its own range back and calculates it; the same
// one, changed, calculates the last range again.
void TCaPr01F::ShowDesk() {
  InstrumentMenu->ShowInstruments(desk_);
  ShowInLevelSetWindow();
  // shown_ is updated before any calculation, so if Calculate throws, the next ShowDesk does not
  // take the instrument for a new one.
  const system::TInstrument before = std::exchange(shown_, desk_.Active());
  const TRangeInput& range = desk_.Active().Desk.Range;
  if (desk_.Active().Id != before.Id) {
    rangeFields_->Fill(range);
    // Shows the new desk's state first, as the calculation below is skipped when High or Low is
    // empty and may also throw.
    ShowResults();
    if (!range.HighText.empty() && !range.LowText.empty()) Calculate(range, Separator());
  } else if (!system::SameInstrument(desk_.Active(), before) && desk_.Last()) {
    // The text goes with the separator it was entered under: "1,25" typed with a comma is still
    // passed with a comma after the system changes to a point.
    Calculate(desk_.Last()->Input, desk_.Last()->Separator);
  } else {
    ShowCorner();
  }
}

void TCaPr01F::Save(bool desksOnly) {
  const system::TDesk::TSync sync = desksOnly ? desk_.SaveDesks() : desk_.Save();
  if (sync.File.Fault.empty()) {
    if (sync.Changed) ShowDesk();
    const std::string report = system::CollisionReport(desk_.File(), sync.File.Collisions);
    if (!report.empty()) platform::ShowWarningBox("Octaro", report, this);
    return;
  }
  // A setting not saved is said each time; a range, once a run, where
  // nothing was said before.
  if (!std::exchange(saveFaultSaid_, true) || !desksOnly)
    platform::ShowWarningBox("Octaro", system::SaveFaultReport(desk_.File(), sync.File.Fault), this);
}

void TCaPr01F::closeEvent(QCloseEvent* event) {
  platform::Application().Guarded([this] {
    // The place and the range go into desk_ before Save(true), so that they are there when it
    // writes.
    if (LevelSetF != nullptr && LevelSetF->isVisible()) desk_.KeepLevelSetPlace(LevelSetF->Place());
    KeepRange();
    Save(true);
  });
  TForm::closeEvent(event);
}

void TCaPr01F::FormShow(QObject*) {
  SplashF->ShowModal();
  ui_->txtHigh->setFocus();
  // Reached only after the modal splash has been closed.
  if (desk_.LevelSetShown()) ShowLevelSetWindow();
  // Over the window, once it is on the screen.
  platform::ShowWarningBoxSoon("Octaro", std::exchange(settingsReport_, {}), *this);
}

void TCaPr01F::txtLowChange(QObject*) {
  // With High 110 and Low 100, Start becomes 100 when optBull is checked and 110 otherwise.
  ui_->txtStart->SetText(ui_->optBull->isChecked() ? ui_->txtLow->Text() : ui_->txtHigh->Text());
}

void TCaPr01F::CopyAllLevels1Click(QObject*) { CopyResults(*desk_.Last()); }

void TCaPr01F::About1Click(QObject*) {
  SplashF->SetCaption("About Octaro");
  SplashF->ShowModal();
}

}  // namespace octaro
