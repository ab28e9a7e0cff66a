#include "controls/banner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "platform/application.h"

namespace octaro {

TBanner::TBanner(QWidget* parent) : QWidget(parent) {
  // It fills every pixel itself: nothing beneath it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&timer_, &QTimer::timeout, this, [this] { Scroll(); });
  timer_.start(100);
}

void TBanner::SetLines(const QStringList& lines) {
  text_ = lines.join(' ');
  offset_ = width();
  RenderStrip();
}

void TBanner::SetScrollInterval(int milliseconds) { timer_.start(milliseconds); }

void TBanner::SetColor(platform::TColor color) {
  color_ = color;
  RenderStrip();
}

// The line is drawn once into a strip; scrolling only copies from it, so a
// tick costs no text layout.
void TBanner::RenderStrip() {
  textWidth_ = fontMetrics().horizontalAdvance(text_);
  const qreal ratio = devicePixelRatioF();
  strip_ = QPixmap(QSize(std::max(1, textWidth_), std::max(1, height())) * ratio);
  strip_.setDevicePixelRatio(ratio);
  strip_.fill(platform::Resolve(color_, palette()));
  QPainter painter(&strip_);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, 0, textWidth_, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
  update();
}

void TBanner::Scroll() {
  offset_ -= scrollPixels_;
  const bool wrapped = offset_ + textWidth_ <= 0;
  if (wrapped) offset_ = width();
  // Nothing to draw while the window is not on the screen: hidden,
  // minimised, or (at start-up) not yet mapped behind the welcome dialog.
  const QWindow* onScreen = window()->windowHandle();
  if (!isVisible() || onScreen == nullptr || !onScreen->isExposed()) return;
  // Moving the pixels already drawn leaves only the strip at the right edge
  // to paint.
  if (wrapped) update();
  else scroll(-scrollPixels_, 0);
}

void TBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::Resolve(color_, palette()));
  painter.drawPixmap(offset_, 0, strip_);
}

void TBanner::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    platform::Application().Guarded(OnClick);
}

void TBanner::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) RenderStrip();
}

void TBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (offset_ > width()) offset_ = width();
  if (event->size().height() != event->oldSize().height()) RenderStrip();
}

}  // namespace octaro
