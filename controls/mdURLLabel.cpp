#include "controls/mdURLLabel.h"

#include "calc/visible_text.h"
#include "platform/shell.h"
#include "system/ascii.h"

namespace octaro {

namespace {

const char* SchemePrefix(TmdLinkType type) { return type == TmdLinkType::http ? "http://" : "mailto:"; }

}  // namespace

EOpenFailed::EOpenFailed(const std::string& address, const std::string& reason)
    : std::runtime_error("Cannot open " + Quoted(address) + ": " + VisibleText(reason)) {}

std::string GetShellOpenCommand(const std::string& extension) { return platform::Shell().OpenCommand(extension); }

TmdURLLabel::TmdURLLabel(QWidget* owner) : TCustomLabel(owner) {
  platform::Screen().SetCursor(crHandPoint, platform::LoadCursorResource(crHandPoint));
  CheckLinkAvailable();
  FLinkFont = Font();
  FLinkFont.Color = platform::clBlue;
  FLinkFont.Font.setUnderline(true);
  FPassiveFont = Font();
  SetURL(kPlaceholderWebAddress);
  ApplyLook();
  SetShowAccelChar(false);
  // Set without refreshing: the hint stays empty until the address, the
  // prefix, the link type or this flag is next written.
  FURLAsHint = true;
}

void TmdURLLabel::SetCaption(const std::string& caption) {
  FCaptionSet = true;
  TCustomLabel::SetCaption(caption);
}

void TmdURLLabel::SetURL(const std::string& url) {
  if (url == FURL) return;
  if (url.find('@') != std::string::npos) FLinkType = TmdLinkType::mailto;
  if (url.find('/') != std::string::npos) FLinkType = TmdLinkType::http;
  const std::string prefix = system::AsciiLower(url.substr(0, 7));
  FURL = prefix == "mailto:" || prefix == "http://" ? url.substr(7) : url;
  UpdateDisplayURL();
}

void TmdURLLabel::SetURLAsHint(bool urlAsHint) {
  if (urlAsHint == FURLAsHint) return;
  FURLAsHint = urlAsHint;
  UpdateHint();
}

void TmdURLLabel::SetShowPrefix(bool showPrefix) {
  FShowPrefix = showPrefix;
  UpdateDisplayURL();
}

void TmdURLLabel::SetLabelType(TmdLabelType labelType) {
  if (labelType == FLabelType) return;
  FLabelType = labelType;
  ApplyLook();
}

void TmdURLLabel::SetLinkType(TmdLinkType linkType) {
  if (linkType == FLinkType) return;
  FLinkType = linkType;
  CheckLinkAvailable();
  if (linkType == TmdLinkType::http && FURL == kPlaceholderMailAddress) FURL = kPlaceholderWebAddress;
  if (linkType == TmdLinkType::mailto && FURL == kPlaceholderWebAddress) FURL = kPlaceholderMailAddress;
  UpdateDisplayURL();
}

void TmdURLLabel::Click() {
  TCustomLabel::Click();
  if (!CountsAsLink()) return;
  const std::string target = SchemePrefix(FLinkType) + FURL;
  if (const std::optional<std::string> failure = platform::Shell().Open(target)) throw EOpenFailed(target, *failure);
}

bool TmdURLLabel::CountsAsLink() const {
  return FLabelType == TmdLabelType::Link || (FLabelType == TmdLabelType::Auto && FLinkAvailable);
}

void TmdURLLabel::CheckLinkAvailable() {
  if (FLinkType == TmdLinkType::mailto) {
    FLinkAvailable = platform::Shell().MailProgramAvailable();
  } else {
    FLinkAvailable = !GetShellOpenCommand(".html").empty() && !GetShellOpenCommand(".htm").empty();
  }
}

void TmdURLLabel::ApplyLook() {
  const bool link = CountsAsLink();
  SetFont(link ? FLinkFont : FPassiveFont);
  // No form designer hosts the label in this program, so the cursor always
  // follows the look.
  SetCursor(link ? crHandPoint : platform::crDefault);
}

void TmdURLLabel::UpdateDisplayURL() { SetDisplayURL(FShowPrefix ? SchemePrefix(FLinkType) + FURL : FURL); }

void TmdURLLabel::SetDisplayURL(const std::string& text) {
  if (!FCaptionSet) TCustomLabel::SetCaption(text);
  FDisplayURL = text;
  UpdateHint();
}

void TmdURLLabel::UpdateHint() { SetHint(FURLAsHint ? FDisplayURL : std::string()); }

}  // namespace octaro
