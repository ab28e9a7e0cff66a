#pragma once
// The main window as the window tests drive it: its widgets by name, typing
// into its fields, and the program started up to it.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "platform/application.h"
#include "platform/font.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"

namespace octaro::uitest {

// The range first, then the levels, as the window shows them.
inline const char* const kResultFields[] = {"txtRange", "txt125",  "txt250",  "txt333",  "txt375",
                                            "txt500",   "txt625",  "txt666",  "txt750",  "txt875",
                                            "txt1000",  "txt1250", "txt1500", "txt1750", "txt2000"};

template <typename W = QLineEdit>
W* Main(const char* name) {
  W* widget = CaPr01F->findChild<W*>(name);
  if (widget == nullptr) qFatal("no %s in the main window", name);
  return widget;
}

// The level set window is made at its first showing: there is none before.
inline bool LevelSetWindowShown() {
  const auto* window = CaPr01F->findChild<QWidget*>("LevelSetF");
  return window != nullptr && window->isVisible();
}

// The Options menu of the main window, or of another.
inline QMenu* Options(QWidget* window = nullptr) {
  auto* menu = (window != nullptr ? window : CaPr01F)->findChild<QMenu*>("Options1");
  if (menu == nullptr) qFatal("no Options1 in the main window");
  return menu;
}

// The instrument items: those before the separator.
inline QList<QAction*> InstrumentItems(QWidget* window = nullptr) {
  QList<QAction*> items;
  for (QAction* item : Options(window)->actions()) {
    if (item->isSeparator()) break;
    items << item;
  }
  return items;
}

inline QStringList InstrumentNames(QWidget* window = nullptr) {
  QStringList names;
  for (const QAction* item : InstrumentItems(window)) names << QString(item->text()).replace("&&", "&");
  return names;
}

inline QString CheckedInstrument(QWidget* window = nullptr) {
  for (const QAction* item : InstrumentItems(window))
    if (item->isChecked()) return QString(item->text()).replace("&&", "&");
  return {};
}

// As a user picks it from the menu.
inline void Pick(const QString& name, QWidget* window = nullptr) {
  for (QAction* item : InstrumentItems(window))
    if (item->text() == QString(name).replace('&', "&&")) return item->trigger();
  QFAIL(qPrintable("no instrument " + name + " in the menu"));
}

inline QAction* CopyAllLevels() {
  auto* action = CaPr01F->findChild<QAction*>("CopyAllLevels1");
  if (action == nullptr) qFatal("no CopyAllLevels1 in the main window");
  return action;
}

inline void TypeInto(const char* field, const QString& text) {
  QLineEdit* edit = Main(field);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Writes the file the program reads the system locale from, and points the
// program at it.
inline bool UseLocaleFile(const QString& path, const QByteArray& contents) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) return false;
  qputenv("OCTARO_SYSTEM_LOCALE_FILE", path.toLocal8Bit());
  return true;
}

// The program's windows as start-up makes them, not shown yet.
inline bool CreateWindows() {
  platform::ApplyStandardLook(*qApp);
  platform::Application().SetTitle("Octaro");
  return CreateForms("octaro");
}

// The main window shown as start-up shows it, past the welcome dialog,
// active.
inline bool ShowPastTheWelcome() {
  ModalHandler welcome;
  welcome.OnNext([](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
  QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
  if (!QTest::qWaitFor([&] { return welcome.Handled() && QApplication::activeModalWidget() == nullptr; }, 10000))
    return false;
  // Without a window manager nothing else makes it active.
  CaPr01F->activateWindow();
  return QTest::qWaitFor([] { return CaPr01F->isActiveWindow(); }, 10000);
}

inline bool OpenMainWindow() { return CreateWindows() && ShowPastTheWelcome(); }

}  // namespace octaro::uitest
