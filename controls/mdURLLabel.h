#pragma once
// A label that shows a web or e-mail address. When a program for the address
// is registered (or always, or never, by LabelType) it looks like a link,
// shows the hand cursor, and opens the address when clicked.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/custom_label.h"

namespace octaro {

enum class TmdLabelType : std::uint8_t { Auto, Passive, Link };
enum class TmdLinkType : std::uint8_t { http, mailto };

// Shown until an address is written; the web one is also what a link turning
// back to http shows, the mail one what a link turning to mailto shows.
inline constexpr const char* kPlaceholderWebAddress = "www.example.org/";
inline constexpr const char* kPlaceholderMailAddress = "someone@example.org";
// The id of the hand cursor, in the resources and in the screen's table.
inline constexpr platform::TCursor crHandPoint = 8888;

// An address that the desktop could not open. The message names the whole
// address, anything invisible in it shown as an escape, and the desktop's
// reason.
class EOpenFailed : public std::runtime_error {
 public:
  EOpenFailed(const std::string& address, const std::string& reason);
};

class TmdURLLabel : public platform::TCustomLabel {
  Q_OBJECT

 public:
  explicit TmdURLLabel(QWidget* owner);

  // The fonts of the two looks; writing copies the attributes and shows
  // nothing new until LabelType next changes.
  const platform::TFont& LinkFont() const { return FLinkFont; }
  void SetLinkFont(const platform::TFont& font) { FLinkFont = font; }
  const platform::TFont& PassiveFont() const { return FPassiveFont; }
  void SetPassiveFont(const platform::TFont& font) { FPassiveFont = font; }
  // Once written, the shown text stays as written; the address no longer
  // changes it.
  std::string Caption() const { return TCustomLabel::Caption(); }
  void SetCaption(const std::string& caption);
  // The address without "http://" or "mailto:"; "@" and "/" in a written
  // value choose the link type.
  const std::string& URL() const { return FURL; }
  void SetURL(const std::string& url);
  bool URLAsHint() const { return FURLAsHint; }
  void SetURLAsHint(bool urlAsHint);
  bool ShowPrefix() const { return FShowPrefix; }
  void SetShowPrefix(bool showPrefix);
  TmdLabelType LabelType() const { return FLabelType; }
  void SetLabelType(TmdLabelType labelType);
  TmdLinkType LinkType() const { return FLinkType; }
  void SetLinkType(TmdLinkType linkType);

  // Fires OnClick, then opens the address if the label counts as a link;
  // raises EOpenFailed when it cannot be opened.
  void Click() override;

 private:
  bool CountsAsLink() const;
  void CheckLinkAvailable();
  void ApplyLook();
  void UpdateDisplayURL();
  void SetDisplayURL(const std::string& text);
  void UpdateHint();

  platform::TFont FLinkFont;
  platform::TFont FPassiveFont;
  std::string FURL;
  std::string FDisplayURL;
  bool FShowPrefix = false;
  bool FCaptionSet = false;
  TmdLabelType FLabelType = TmdLabelType::Auto;
  TmdLinkType FLinkType = TmdLinkType::http;
  bool FLinkAvailable = false;
  bool FURLAsHint = false;
};

// The open command registered for a file extension (".html"), empty when
// there is none. Raises the registry's error for a value that is not text.
std::string GetShellOpenCommand(const std::string& extension);

}  // namespace octaro
