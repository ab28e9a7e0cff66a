#pragma once
// A strip that scrolls its line of text from right to left on a timer: the
// text enters at the right edge and, once it has wholly left at the left
// edge, enters at the right edge again. A click anywhere on it runs OnClick.
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/color.h"

namespace octaro {

class TBanner : public QWidget {
  Q_OBJECT

 public:
  explicit TBanner(QWidget* parent = nullptr);

  void SetLines(const QStringList& lines);
  void SetScrollInterval(int milliseconds);
  void SetScrollPixels(int pixels) { scrollPixels_ = pixels; }
  void SetColor(platform::TColor color);
  // Where the text starts, relative to the banner's left edge.
  int TextOffset() const { return offset_; }

  std::function<void()> OnClick;
  // One tick of the timer.
  void Scroll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RenderStrip();

  QString text_;
  int textWidth_ = 0;
  QPixmap strip_;
  int scrollPixels_ = 1;
  int offset_ = 0;
  platform::TColor color_ = platform::clBtnFace;
  QTimer timer_;
};

}  // namespace octaro
