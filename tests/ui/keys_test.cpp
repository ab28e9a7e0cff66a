// The keyboard in the program's windows, as a desktop user expects it: Enter
// presses the focused button, and Calculate everywhere else; a mnemonic acts
// at once, before the next key is read.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "platform/font.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"
#include "ui/splash.h"

namespace octaro {
namespace {

using uitest::Main;
using uitest::ModalHandler;
using uitest::TypeInto;

QString Shown(const char* resultField) { return Main<platform::TEdit>(resultField)->Text(); }

// Tab from where the focus is until it reaches the named control.
bool TabTo(const QString& name) {
  for (int i = 0; i < 10; ++i) {
    if (QApplication::focusWidget()->objectName() == name) return true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  return false;
}

}  // namespace

class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Past the welcome dialog, closed by Enter on its OK button.
  void initTestCase() {
    QVERIFY(localeDir_.isValid());
    QFile locale(localeDir_.filePath("locale"));
    QVERIFY(locale.open(QIODevice::WriteOnly) && locale.write("LANG=C\n") == 7);
    locale.close();
    qputenv("OCTARO_SYSTEM_LOCALE_FILE", locale.fileName().toLocal8Bit());
    platform::ApplyStandardLook(*qApp);
    platform::Application().SetTitle("Octaro");
    QVERIFY(CreateForms("octaro"));
    ModalHandler welcome;
    welcome.OnNext([](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
    QTRY_VERIFY(welcome.Handled());
    QTRY_VERIFY(CaPr01F->isVisible() && !SplashF->isVisible());
  }

  // A range typed, Bull, Round Prices on, nothing calculated yet, the focus
  // in High Price of the active main window.
  void init() {
    CaPr01F->activateWindow();
    QTRY_VERIFY(CaPr01F->isActiveWindow());
    Main<QRadioButton>("optBull")->setChecked(true);
    Main<QCheckBox>("chkRound")->setChecked(true);
    TypeInto("txtHigh", "120");
    TypeInto("txtLow", "100");
    for (const char* result : {"txtRange", "txt125"}) Main<platform::TEdit>(result)->SetText({});
    Main("txtHigh")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Main("txtHigh"));
  }

  void cleanup() {
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
  }

  // The stops are reached by Tab, in turn; Enter is pressed at the last.
  // (Enter on Close itself ends the program: see the exit tests.)
  void enterPressesTheFocusedButtonElseCalculate_data() {
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("High Price") << QStringList{"txtHigh"};
    QTest::newRow("Bull") << QStringList{"optBull"};
    QTest::newRow("Calculate") << QStringList{"btnCalc"};
    QTest::newRow("Round Prices, past Close") << QStringList{"btnClose", "chkRound"};
    QTest::newRow("High Price, past Close") << QStringList{"btnClose", "txtHigh"};
  }

  void enterPressesTheFocusedButtonElseCalculate() {
    QFETCH(QStringList, stops);
    const QSignalSpy closed(Main<QPushButton>("btnClose"), &QPushButton::clicked);
    for (const QString& stop : stops) QVERIFY2(TabTo(stop), qPrintable(stop));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Shown("txtRange"), QString("20"));
    QCOMPARE(Shown("txt125"), QString("103"));
    QCOMPARE(closed.count(), 0);
  }

  // The button Enter would press is drawn as the default one.
  void theFocusedButtonIsTheDefaultWhileItHasTheFocus() {
    auto* calc = Main<QPushButton>("btnCalc");
    auto* close = Main<QPushButton>("btnClose");
    QVERIFY(calc->isDefault() && !close->isDefault());
    QVERIFY(TabTo("btnClose"));
    QVERIFY(close->isDefault() && !calc->isDefault());
    QVERIFY(TabTo("chkRound"));
    QVERIFY(calc->isDefault() && !close->isDefault());
  }

  // Qt presses a button for its mnemonic and lets it go a tenth of a second
  // later; Enter typed meanwhile would calculate with the state before.
  void aMnemonicActsBeforeTheNextKey_data() {
    QTest::addColumn<bool>("bearBefore");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("eighth");
    QTest::newRow("Alt+D: Round Prices off") << false << int(Qt::Key_D) << "chkRound" << false << "20.00"
                                             << "102.50";
    QTest::newRow("Alt+R: Bear") << false << int(Qt::Key_R) << "optBear" << true << "20"
                                 << "118";
    QTest::newRow("Alt+U: Bull") << true << int(Qt::Key_U) << "optBull" << true << "20"
                                 << "103";
  }

  void aMnemonicActsBeforeTheNextKey() {
    QFETCH(bool, bearBefore);
    QFETCH(int, letter);
    QFETCH(QString, button);
    QFETCH(bool, checked);
    QFETCH(QString, range);
    QFETCH(QString, eighth);
    Main<QRadioButton>(bearBefore ? "optBear" : "optBull")->setChecked(true);
    auto* pressed = Main<QAbstractButton>(qPrintable(button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter), Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(pressed->isChecked(), checked);
    QCOMPARE(Shown("txtRange"), range);
    QCOMPARE(Shown("txt125"), eighth);
    QCOMPARE(QApplication::focusWidget(), pressed);
    QVERIFY2(!pressed->isDown(), "a press is still pending");
  }

  // The About box's only button takes Enter and Esc.
  void enterAndEscCloseTheAboutBox_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }

  void enterAndEscCloseTheAboutBox() {
    QFETCH(int, key);
    ModalHandler handler;
    QString focused;
    handler.OnNext([&](QWidget*) {
      focused = QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    CaPr01F->About1Click(nullptr);
    QVERIFY(handler.Handled());
    QCOMPARE(focused, QString("Button1"));
    QVERIFY(!SplashF->isVisible());
    QTRY_VERIFY(CaPr01F->isActiveWindow());
  }

  void cleanupTestCase() { DestroyForms(); }

 private:
  uitest::ModalWatchdog watchdog_;
  QTemporaryDir localeDir_;
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::test::UseNoSettings();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::KeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "keys_test.moc"
