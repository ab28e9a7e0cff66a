#pragma once
// A text label with the behaviours the program's windows rely on: a caption
// with optional "&" accelerator marks, a font value, a cursor id from the
// screen's table, a hint, sizing to its text, and clicks that reach the
// program through the application's guarded call.
#include <QLabel>
#include <functional>
#include <string>

#include "platform/font.h"
#include "platform/screen.h"

namespace octaro::platform {

class TCustomLabel : public QLabel {
  Q_OBJECT

 public:
  using TNotifyEvent = std::function<void(QObject* sender)>;

  explicit TCustomLabel(QWidget* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);  // copies the attributes
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // Hosted by a form designer: the label then leaves its cursor alone.
  bool Designing() const { return designing_; }
  void SetDesigning(bool designing) { designing_ = designing; }

  TNotifyEvent OnClick;
  // Run when the user clicks the label: fires OnClick.
  virtual void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Refresh();

  std::string caption_;
  TFont font_;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool showAccelChar_ = true;
  bool autoSize_ = true;
  bool designing_ = false;
  bool pressed_ = false;
};

// The caption as shown: with accelerator marks, "&&" is a literal "&" and
// "&x" underlines x (as rich text); otherwise, or with no "&" in it, the
// caption itself as plain text.
QString DisplayText(const std::string& caption, bool showAccelChar);

}  // namespace octaro::platform
