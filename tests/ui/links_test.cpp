// The About box's links against a desktop that opens nothing: each click
// that cannot open its address tells the user so, in one box.
#include <QTest>

#include "app/startup.h"
#include "controls/mdURLLabel.h"
#include "platform/application.h"
#include "platform/font.h"
#include "tests/support/fakes.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/support/tooltip.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"
#include "ui/splash.h"

namespace octaro {

using uitest::BoxSeen;
using uitest::ModalHandler;

class LinksTest : public QObject {
  Q_OBJECT

 public:
  // A browser is registered, so the links look like links and open when
  // clicked; the opening itself is the fake shell's.
  LinksTest() { shell_.RegisterBrowser(); }

 private slots:
  void initTestCase() {
    platform::ApplyStandardLook(*qApp);
    platform::Application().SetTitle("Octaro");
    QVERIFY(CreateForms("octaro"));
    ModalHandler welcome;
    welcome.OnNext([](QWidget* modal) { modal->close(); });
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
    QTRY_VERIFY(welcome.Handled());
    QTRY_VERIFY(CaPr01F->isVisible() && !SplashF->isVisible());
  }

  void init() {
    shell_.Opened.clear();
    shell_.FailWith.reset();
    CaPr01F->activateWindow();
    QTRY_VERIFY(CaPr01F->isActiveWindow());
  }

  void cleanup() {
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
  }

  void cleanupTestCase() { DestroyForms(); }

  // Each link keeps its address as its hint, as the dialog stores it, and
  // shows it nowhere: the dialog turns on no control's ShowHint.
  void theLinksKeepTheirAddressAsAHintThatIsNotShown_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("web") << "mdURLLabel1"
                         << "www.example.com/";
    QTest::newRow("mail") << "mdURLLabel2"
                          << "sales@example.com";
  }

  void theLinksKeepTheirAddressAsAHintThatIsNotShown() {
    QFETCH(QString, link);
    QFETCH(QString, address);
    auto* label = SplashF->findChild<TmdURLLabel*>(link);
    QVERIFY(label != nullptr);
    QString tip = "not asked";
    ModalHandler about;
    about.OnNext([&](QWidget*) {
      tip = test::ShownToolTip(*label);
      SplashF->close();
    });
    CaPr01F->About1Click(nullptr);
    QVERIFY(about.Handled());
    QCOMPARE(QString::fromStdString(label->Hint()), address);
    QVERIFY(label->URLAsHint());
    QVERIFY(!label->ShowHint());
    QCOMPARE(tip, QString());
  }

  void aLinkThatCannotBeOpenedShowsOneBox_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("reason");  // none: the address opens
    QTest::addColumn<QString>("message");
    QTest::newRow("web, no program")
        << "mdURLLabel1"
        << "no program is set up to open http: addresses"
        << QString("Cannot open 'http://%1': no program is set up to open http: addresses.").arg(kMakerWebAddress);
    QTest::newRow("mail, launcher failed")
        << "mdURLLabel2"
        << "Unable to find terminal required for application"
        << QString("Cannot open 'mailto:%1': Unable to find terminal required for application.").arg(kMakerMailAddress);
    QTest::newRow("web, opened") << "mdURLLabel1" << QString() << QString();
  }

  void aLinkThatCannotBeOpenedShowsOneBox() {
    QFETCH(QString, link);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    if (!reason.isNull()) shell_.FailWith = reason.toStdString();
    auto* label = SplashF->findChild<TmdURLLabel*>(link);
    QVERIFY(label != nullptr);
    ModalHandler about;
    BoxSeen box;
    QWidget* modalAfter = nullptr;
    about.OnNext([&](QWidget*) {
      ModalHandler error;
      error.OnNext(uitest::RecordBox(box));
      QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
      modalAfter = QApplication::activeModalWidget();
      SplashF->close();
    });
    CaPr01F->About1Click(nullptr);
    QVERIFY(about.Handled());
    QCOMPARE(shell_.Opened.size(), std::size_t{1});
    QCOMPARE(box.seen, !message.isNull());
    QCOMPARE(box.text, message);
    if (box.seen) {
      QCOMPARE(box.caption, QString("Octaro"));
      QCOMPARE(box.icon, QMessageBox::Critical);
    }
    QCOMPARE(modalAfter, SplashF);  // no second box, and the About box stays up
  }

 private:
  fakes::RecordingShell shell_;
  platform::ScopedShell shellGuard_{shell_};
  uitest::ModalWatchdog watchdog_;
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::test::UseNoSettings();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::LinksTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "links_test.moc"
