#pragma once
#include <QLabel>
#include <algorithm>

namespace octaro {

// A label that is not word-wrapped takes the size of its text, as designed
// labels do; a right-aligned one keeps its right edge, any other its left.
inline void FitLabelToText(QLabel& label) {
  if (label.wordWrap() || !label.pixmap().isNull()) return;
  const QRect designed = label.geometry();
  const QSize fitted = label.sizeHint();
  const int left = (label.alignment() & Qt::AlignRight) ? designed.right() + 1 - fitted.width() : designed.left();
  label.setGeometry(left, designed.top(), fitted.width(), std::max(designed.height(), fitted.height()));
}

}  // namespace octaro
