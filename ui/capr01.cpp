#include "ui/capr01.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "calc/errors.h"
#include "calc/price_text.h"
#include "octaro_version.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "platform/format_settings.h"
#include "platform/message_box.h"
#include "ui/label_sizing.h"
#include "ui/splash.h"
#include "ui_capr01.h"

namespace octaro {

TCaPr01F* CaPr01F = nullptr;

namespace {

constexpr const char* kBannerLine = "If you like Octaro, you'll love Veltra Suite.  Click here for more details.";

// A result shows left-justified in seven characters at least: a shorter one
// has blanks after it, which a selection shows.
constexpr qsizetype kResultWidth = 7;

// Round Prices: whole numbers, else two decimals.
TPrecision RoundPricesPrecision(bool roundPrices) { return TDecimals{roundPrices ? 0 : 2}; }

}  // namespace

TCaPr01F::TCaPr01F() : ui_(std::make_unique<Ui::TCaPr01F>()) {
  ui_->setupUi(this);
  SetCaption("Octaro, V" OCTARO_VERSION_SHORT);
  SetMainFrame();
  SetClient(ui_->centralwidget, ui_->MainMenu1);
  SetDefaultButton(ui_->btnCalc);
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
    return [this, handler, sender] { platform::Application().Guarded([=, this] { (this->*handler)(sender); }); };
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
  connect(CopyAllLevels1, &QAction::triggered, this, guarded(&TCaPr01F::CopyAllLevels1Click, CopyAllLevels1));
  ui_->Banner1->OnClick = [this] { About1Click(ui_->Banner1); };
}

TCaPr01F::~TCaPr01F() = default;

void TCaPr01F::btnCloseClick(QObject*) { Close(); }

void TCaPr01F::btnCalcClick(QObject*) {
  const TRangeInput input{ui_->txtHigh->Text().toStdString(), ui_->txtLow->Text().toStdString(),
                          ui_->txtStart->Text().toStdString(),
                          ui_->optBear->isChecked() ? TDirection::Bear : TDirection::Bull};
  TRangeOutput output;
  try {
    output = CalculateLevels(input, RoundPricesPrecision(ui_->chkRound->isChecked()),
                             UsableSeparator(platform::FormatSettings().DecimalSeparator()));
  } catch (const EHighNotAboveLow& error) {
    platform::ShowErrorBox("Error", error.what(), nullptr);
    throw platform::EAbort();
  }
  ui_->txtRange->SetText(QString::fromStdString(output.RangeText));
  for (std::size_t i = 0; i < kLevelCount; ++i) levelFields_[i]->SetText(QString::fromStdString(output.LevelTexts[i]));
  CopyAllLevels1->setEnabled(true);
}

void TCaPr01F::FormShow(QObject*) {
  SplashF->ShowModal();
  ui_->txtHigh->setFocus();
}

void TCaPr01F::txtLowChange(QObject*) {
  ui_->txtStart->SetText(ui_->optBull->isChecked() ? ui_->txtLow->Text() : ui_->txtHigh->Text());
}

void TCaPr01F::CopyAllLevels1Click(QObject*) {
  QString lines;
  const auto fields = ResultFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    lines += QString(kResultCaptions[i]) + '\t' + fields[i]->Text() + '\n';
  QGuiApplication::clipboard()->setText(lines);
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
