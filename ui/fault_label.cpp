#include "ui/fault_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

#include "platform/font.h"

namespace octaro {

TFaultLabel::TFaultLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);  // a name such as "<b>" is shown as typed
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  platform::TFont{font(), kFaultColor}.ApplyTo(*this);
}

void TFaultLabel::SetFault(const QString& fault) {
  fault_ = fault;
  setText(Fitted());
}

// Its lines, whatever it says (so no height for a width either); the width
// is the layout's to give.
QSize TFaultLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  // As high as the label draws kLines lines.
  const int lines = fontMetrics().size(0, QStringList(kLines, QStringLiteral("x")).join('\n')).height();
  return {margins.left() + margins.right(), lines + margins.top() + margins.bottom()};
}

QSize TFaultLabel::minimumSizeHint() const { return sizeHint(); }

void TFaultLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  setText(Fitted());
}

void TFaultLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateGeometry();
    setText(Fitted());
  }
}

QString TFaultLabel::Fitted() const {
  const int width = contentsRect().width();
  const QFontMetrics metrics(font());
  QStringList words = fault_.split(' ');
  for (QString& word : words)
    if (metrics.horizontalAdvance(word) > width) word = metrics.elidedText(word, Qt::ElideMiddle, width);
  const QString fitted = words.join(' ');

  // Broken into lines as the label breaks them; where there are more than
  // it has room for, the last ends where it must.
  QTextLayout layout(fitted, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  int lastStart = 0;
  for (QTextLine line = layout.createLine(); line.isValid() && lines <= kLines; line = layout.createLine()) {
    line.setLineWidth(width);
    if (++lines == kLines) lastStart = line.textStart();
  }
  layout.endLayout();
  if (lines <= kLines) return fitted;
  return fitted.left(lastStart) + metrics.elidedText(fitted.mid(lastStart), Qt::ElideRight, width);
}

}  // namespace octaro
