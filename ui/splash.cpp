#include "ui/splash.h"

#include "controls/mdURLLabel.h"
#include "octaro_version.h"
#include "platform/application.h"
#include "ui/label_sizing.h"
#include "ui_splash.h"

namespace octaro {

TSplashF* SplashF = nullptr;

namespace {

using platform::TFont;

// The designed face, `pixels` high, in a colour, bold and underlined or not.
TFont Styled(int pixels, platform::TColor color, bool bold, bool underline) {
  QFont font = platform::DesignedFont(pixels);
  font.setBold(bold);
  font.setUnderline(underline);
  return {font, color};
}

struct TStoredLink {
  const char* Hint;
  std::string Caption;
  const char* URL;
  TmdLinkType LinkType;
};

// Applied in the order the layout stores them. The caption comes before the
// address, so each link shows its stored caption, and the address then sets
// the link type, so the stored type that follows changes nothing.
void ApplyStoredSettings(TmdURLLabel& link, const TStoredLink& stored) {
  link.SetHint(stored.Hint);
  link.SetLinkFont(Styled(11, platform::clBlue, false, true));
  link.SetPassiveFont(Styled(11, platform::clWindowText, false, false));
  link.SetCaption(stored.Caption);
  link.SetURL(stored.URL);
  link.SetURLAsHint(true);
  link.SetShowPrefix(false);
  link.SetLabelType(TmdLabelType::Auto);
  link.SetLinkType(stored.LinkType);
}

}  // namespace

TSplashF::TSplashF() : ui_(std::make_unique<Ui::TSplashF>()) {
  ui_->setupUi(this);
  SetDialogFrame();
  SetClient(ui_->centralwidget);
  ui_->Button1->setDefault(true);
  SetCancelButton(ui_->Button1);
  ui_->Label1->setText("Octaro, V" OCTARO_VERSION_SHORT);

  Styled(19, platform::clMaroon, true, false).ApplyTo(*ui_->Label1);
  const TFont heading = Styled(11, platform::clBlack, true, true);
  for (QLabel* label : {ui_->Label6, ui_->Label7, ui_->Label12}) heading.ApplyTo(*label);
  for (QLabel* label : {ui_->Label1, ui_->Label4, ui_->Label6, ui_->Label7, ui_->Label11, ui_->Label12})
    FitLabelToText(*label);

  ApplyStoredSettings(*ui_->mdURLLabel1, {kMakerWebAddress, kMakerWebsite, kMakerWebAddress, TmdLinkType::http});
  ApplyStoredSettings(*ui_->mdURLLabel2,
                      {kMakerMailAddress, kMakerMailAddress, kMakerMailAddress, TmdLinkType::mailto});

  ui_->Button1->raise();  // drawn over every label
  connect(ui_->Button1, &QPushButton::clicked, this, platform::Guarded(this, &TSplashF::Button1Click, ui_->Button1));
}

TSplashF::~TSplashF() = default;

void TSplashF::Button1Click(QObject*) { close(); }

}  // namespace octaro
