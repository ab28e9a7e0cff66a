#pragma once
// The tooltip a widget shows when the pointer rests on it: empty for none.
// It is hidden again before the answer is given.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace octaro::test {

inline QString ShownToolTip(QWidget& widget) {
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&widget, &help);
  const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
  // A tooltip takes a moment to go: the next question starts without one.
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return "a tooltip that stays: " + shown;
  return shown;
}

}  // namespace octaro::test
