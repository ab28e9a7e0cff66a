#include "platform/custom_label.h"

#include <QMouseEvent>

#include "platform/application.h"

namespace octaro::platform {

TCustomLabel::TCustomLabel(QWidget* owner) : QLabel(owner) {
  font_.ApplyTo(*this);
  Refresh();
}

void TCustomLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Refresh();
}

void TCustomLabel::SetFont(const TFont& font) {
  font_ = font;
  font_.ApplyTo(*this);
  Refresh();
}

void TCustomLabel::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  setCursor(Screen().Cursor(cursor));
}

void TCustomLabel::SetHint(const std::string& hint) {
  hint_ = hint;
  setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TCustomLabel::SetShowHint(bool show) {
  showHint_ = show;
  SetHint(hint_);
}

void TCustomLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  Refresh();
}

void TCustomLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Refresh();
}

void TCustomLabel::Click() {
  if (OnClick) OnClick(this);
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

void TCustomLabel::Refresh() {
  const bool marked = showAccelChar_ && caption_.find('&') != std::string::npos;
  setTextFormat(marked ? Qt::RichText : Qt::PlainText);
  setText(DisplayText(caption_, showAccelChar_));
  if (autoSize_) adjustSize();
}

QString DisplayText(const std::string& caption, bool showAccelChar) {
  const QString text = QString::fromStdString(caption);
  if (!showAccelChar || !text.contains('&')) return text;
  QString shown = "<span style=\"white-space:pre-wrap\">";
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      const QString letter = QString(text[i]).toHtmlEscaped();
      shown += text[i] == '&' ? letter : "<u>" + letter + "</u>";
    } else {
      shown += text[i] == '\n' ? QString("<br>") : QString(text[i]).toHtmlEscaped();
    }
  }
  return shown + "</span>";
}

}  // namespace octaro::platform
