#pragma once
// The main window's controls, found by their names, and typing into them as
// a user does.
#include <QLineEdit>
#include <QTest>

#include "ui/capr01.h"

namespace octaro::uitest {

template <typename W = QLineEdit>
W* Main(const char* name) {
  W* widget = CaPr01F->findChild<W*>(name);
  if (widget == nullptr) qFatal("no %s in the main window", name);
  return widget;
}

inline void TypeInto(const char* field, const QString& text) {
  QLineEdit* edit = Main(field);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

}  // namespace octaro::uitest
