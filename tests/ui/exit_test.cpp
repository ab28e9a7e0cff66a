// Each way of closing the main window ends the message loop. One function a
// process: once the loop has been asked to end, Qt runs no further loops.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "platform/application.h"
#include "platform/font.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "ui/capr01.h"
#include "ui/splash.h"

namespace octaro {

class ExitTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    platform::ApplyStandardLook(*qApp);
    QVERIFY(CreateForms("octaro"));
    // Past the welcome dialog, as a user is when closing.
    QTimer::singleShot(0, [] {
      QTimer::singleShot(50, [] { SplashF->close(); });
      CaPr01F->show();
    });
    QTRY_VERIFY(CaPr01F->isVisible() && !SplashF->isVisible());
  }
  void cleanup() { DestroyForms(); }

  void escapeEndsTheProgram() {
    QCOMPARE(RunUntilQuit([] { QTest::keyClick(CaPr01F, Qt::Key_Escape); }), 0);
  }
  void closeButtonEndsTheProgram() {
    QCOMPARE(RunUntilQuit([] { CaPr01F->findChild<QPushButton*>("btnClose")->click(); }), 0);
  }
  // Tab to Close, Enter: the focused button is pressed, not Calculate.
  void enterOnTheFocusedCloseEndsTheProgram() {
    QCOMPARE(RunUntilQuit([] {
               CaPr01F->activateWindow();
               QTRY_VERIFY(CaPr01F->isActiveWindow());
               CaPr01F->findChild<QWidget*>("txtHigh")->setFocus();
               for (int i = 0; i < 5 && QApplication::focusWidget()->objectName() != "btnClose"; ++i)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             }),
             0);
  }
  void fileExitEndsTheProgram() {
    QCOMPARE(RunUntilQuit([] { CaPr01F->findChild<QAction*>("Exit1")->trigger(); }), 0);
  }
  void closeBoxEndsTheProgram() {
    QCOMPARE(RunUntilQuit([] { CaPr01F->close(); }), 0);
  }
  void quitDuringTheDialogEndsItWithCancel() {
    int result = -1;
    QCOMPARE(RunUntilQuit([&] {
               QTimer::singleShot(50, [] { platform::Application().Terminate(); });
               result = SplashF->ShowModal();
             }),
             0);
    QCOMPARE(result, platform::mrCancel);
  }

 private:
  // The loop's exit code, or 99 when nothing ended it within five seconds.
  static int RunUntilQuit(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    return QCoreApplication::exec();
  }
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::test::UseNoSettings();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::ExitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "exit_test.moc"
