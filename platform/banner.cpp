#include "platform/banner.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/application.h"

namespace octaro::platform {

TBanner::TBanner(QWidget* parent) : QWidget(parent) {
  connect(&timer_, &QTimer::timeout, this, [this] { Scroll(); });
  timer_.start(100);
}

void TBanner::SetLines(const QStringList& lines) {
  text_ = lines.join(' ');
  textWidth_ = fontMetrics().horizontalAdvance(text_);
  offset_ = width();
  update();
}

void TBanner::SetScrollInterval(int milliseconds) { timer_.start(milliseconds); }

void TBanner::SetColor(TColor color) {
  color_ = color;
  update();
}

void TBanner::Scroll() {
  offset_ -= scrollPixels_;
  if (offset_ + textWidth_ <= 0) offset_ = width();
  // Nothing to draw while the window is hidden or minimised.
  if (isVisible() && !window()->isMinimized()) update();
}

void TBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_.Resolve(palette()));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(offset_, 0, textWidth_ + 1, height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

void TBanner::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    Application().Guarded(OnClick);
}

void TBanner::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) textWidth_ = fontMetrics().horizontalAdvance(text_);
}

void TBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (offset_ > width()) offset_ = width();
}

}  // namespace octaro::platform
