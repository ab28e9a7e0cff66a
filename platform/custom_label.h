#pragma once
// A text label with the behaviours the program's windows rely on, kept in
// the label itself: the caption is its text, "&" marking an accelerator while
// ShowAccelChar is set; the font, with its colour, is its font and palette;
// the hint is its tooltip, shown only while ShowHint is set. What Qt lacks
// is added: a cursor id from the screen's table, sizing to its text, and
// clicks that reach the program through the application's guarded call.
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

  std::string Caption() const { return text().toStdString(); }
  void SetCaption(const std::string& caption);
  TFont Font() const { return TFont::Of(*this); }
  void SetFont(const TFont& font);  // copies the attributes
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  std::string Hint() const { return toolTip().toStdString(); }
  void SetHint(const std::string& hint) { setToolTip(QString::fromStdString(hint)); }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show) { showHint_ = show; }
  bool ShowAccelChar() const { return buddy() == this; }
  void SetShowAccelChar(bool show);

  TNotifyEvent OnClick;
  // Run when the user clicks the label: fires OnClick.
  virtual void Click();

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TCursor cursor_ = crDefault;
  bool showHint_ = false;
  bool pressed_ = false;
};

}  // namespace octaro::platform
