#include "platform/custom_label.h"

#include <QMouseEvent>

#include "platform/application.h"

namespace octaro::platform {

TCustomLabel::TCustomLabel(QWidget* owner) : QLabel(owner) {
  setTextFormat(Qt::PlainText);
  SetFont(TFont());
  SetShowAccelChar(true);
}

void TCustomLabel::SetCaption(const std::string& caption) {
  setText(QString::fromStdString(caption));
  adjustSize();
}

void TCustomLabel::SetFont(const TFont& font) {
  font.ApplyTo(*this);
  adjustSize();
}

void TCustomLabel::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  setCursor(Screen().Cursor(cursor));
}

// Qt marks an accelerator with "&" in the text of a label that has a buddy,
// the widget its accelerator focuses; the label itself serves, taking no
// focus. Without one, a "&" is shown as it is.
void TCustomLabel::SetShowAccelChar(bool show) {
  setBuddy(show ? this : nullptr);
  // Qt forgets a mark only when the text is set anew.
  const QString shown = text();
  setText({});
  setText(shown);
  adjustSize();
}

void TCustomLabel::Click() {
  if (OnClick) OnClick(this);
}

bool TCustomLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !showHint_) {
    event->ignore();
    return true;
  }
  return QLabel::event(event);
}

void TCustomLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void TCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) Application().Guarded([this] { Click(); });
}

}  // namespace octaro::platform
