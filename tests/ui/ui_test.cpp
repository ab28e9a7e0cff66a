// The program's windows, driven offscreen as a user would drive them.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "app/startup.h"
#include "calc/errors.h"
#include "controls/banner.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "platform/font.h"
#include "platform/format_settings.h"
#include "system/system_locale.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"
#include "ui/splash.h"

namespace octaro {
namespace {

using uitest::BoxSeen;
using uitest::CopyAllLevels;
using uitest::kResultFields;
using uitest::Main;
using uitest::ModalHandler;
using uitest::TypeInto;

// Takes the shown text of the fields in kResultFields, in that order and with the blanks that pad
// it. Tests compare two such snapshots to prove that nothing was recalculated, so the padding
// counts in every comparison.
QStringList Results() {
  QStringList texts;
  for (const char* name : kResultFields) texts << Main(name)->text();
  return texts;
}

// How far from its left edge an option draws: its indicator, the space
// after it and its caption, in the option's own font.
int DrawnWidth(const QAbstractButton& option) {
  // A style keeps separate metrics for radio buttons and check boxes, so the kind of option has to
  // be known before either is asked for.
  const bool radio = qobject_cast<const QRadioButton*>(&option) != nullptr;
  const QStyle* style = option.style();
  const int indicator =
      style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &option);
  const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                         nullptr, &option);
  // Qt::TextShowMnemonic leaves the ampersand that marks the access key out of the measure, as it
  // is not drawn as a character.
  return indicator + spacing + QFontMetrics(option.font()).size(Qt::TextShowMnemonic, option.text()).width();
}

// Half of what the screen has left over beside the window with its frame, in whole pixels. A
// window larger than the screen starts at 0 instead of off its edge: 900 wide on a screen of 800
// would give -50, which becomes 0.
QPoint CentredPosition(const QWidget& window) {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const QSize size = window.frameGeometry().size();
  return {std::max(0, (screen.width() - size.width()) / 2), std::max(0, (screen.height() - size.height()) / 2)};
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test and each row of a _data
// table. The windows are made anew every time, so tests share only the watchdog and the locale
// file; whatever else a test changes outside the windows, init or the test itself has to put back.
class UiTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first init, which needs the path of the locale file.
  void initTestCase() {
    QVERIFY(localeDir_.isValid());
    localeFile_ = localeDir_.filePath("locale");
  }

  // Each test starts where a user would, in windows just made: the main
  // window up past the welcome dialog and active, with the system locale
  // "C" and an empty clipboard. The test of that first showing shows the
  // window itself.
  void init() {
    // The separator test points LOCPATH at a folder that is deleted when it ends; left set, it
    // would still steer the locale lookup of the tests after it.
    qunsetenv("LOCPATH");
    QFile::remove(localeFile_);  // perhaps a FIFO, which a write would wait on
    QVERIFY(uitest::UseLocaleFile(localeFile_, "LANG=C\n"));
    QGuiApplication::clipboard()->clear();
    QVERIFY(uitest::CreateWindows());
    // The separator reaches FormatSettings some time after the file is written, so this waits for
    // it. Prices such as "12.5" typed earlier could still be read with the separator of the test
    // before.
    QTRY_COMPARE(platform::FormatSettings().DecimalSeparator(), std::string("."));
    if (qstrcmp(QTest::currentTestFunction(), "welcomeDialogComesFirstAndAlone") != 0)
      QVERIFY(uitest::ShowPastTheWelcome());
  }

  // Runs after a failed test too, so a modal window left open is charged to the test that opened
  // it and does not block the next one.
  void cleanup() {
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
    DestroyForms();
  }

  // The handler runs while the dialog is open and only notes what it sees; most of it is compared
  // after the dialog has closed. mainOnScreen starts as true, so the check cannot pass unless the
  // handler has really looked.
  void welcomeDialogComesFirstAndAlone() {
    ModalHandler handler;
    bool mainOnScreen = true;
    QString caption;
    QPoint dialogPosition;
    handler.OnNext([&](QWidget* modal) {
      // The window handle is null until the native window is made, and that too counts as not on
      // screen.
      mainOnScreen = CaPr01F->windowHandle() != nullptr && CaPr01F->windowHandle()->isVisible();
      caption = modal->windowTitle();
      dialogPosition = modal->pos();
      QVERIFY(modal == SplashF);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Shown from the event loop, as in a run: the wait below runs that loop, and with it the
    // timer, the dialog and the handler.
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
    QTRY_VERIFY(handler.Handled());
    QTRY_VERIFY(CaPr01F->windowHandle()->isVisible());
    QCOMPARE(caption, QString("Welcome!"));
    QVERIFY2(!mainOnScreen, "the main window was drawn before the dialog closed");
    QCOMPARE(dialogPosition, CentredPosition(*SplashF));
    QCOMPARE(CaPr01F->pos(), CentredPosition(*CaPr01F));
    QVERIFY(!SplashF->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), Main("txtHigh"));
    QCOMPARE(Results(), QStringList(15, QString()));
    QCOMPARE(CaPr01F->windowTitle(), QString("Octaro, V1.0"));
    QVERIFY(Main<QRadioButton>("optBull")->isChecked());
    QVERIFY(Main<QCheckBox>("chkRound")->isChecked());
    // Nothing to copy yet.
    QVERIFY(!CopyAllLevels()->isEnabled());
    // The action sits in a result field's own menu as well, the same object and so enabled or
    // disabled together with the other places that offer it.
    QVERIFY(Main<platform::TEdit>("txt500")->ContextMenu()->actions().contains(CopyAllLevels()));
  }

  // The desktop's restore of a minimised window is no showing of the
  // program's: the welcome dialog stays a once-per-run affair.
  void restoringTheMainWindowShowsNoDialog() {
    ModalHandler handler;
    // Closes a dialog that should not have come, so that a failure is reported by the check below
    // and does not hang the test.
    handler.OnNext([](QWidget* modal) { modal->close(); });
    CaPr01F->showMinimized();
    QTRY_VERIFY(CaPr01F->isMinimized());
    CaPr01F->showNormal();
    QTRY_VERIFY(!CaPr01F->isMinimized() && CaPr01F->isVisible());
    // A dialog may be posted for later and not shown at once; the queue is emptied first so that
    // one on its way is caught.
    uitest::DeliverQueuedEvents();
    QVERIFY2(!handler.Handled() && QApplication::activeModalWidget() == nullptr,
             "restoring the main window showed a dialog");
  }

  // A click anywhere in a direction button's or the check box's rectangle
  // works, up to its right edge, past what is drawn; a screen reader is told
  // the same rectangle.
  void theWholeRectangleOfAnOptionTakesTheClick() {
    auto* bull = Main<QRadioButton>("optBull");
    auto* bear = Main<QRadioButton>("optBear");
    auto* round = Main<QCheckBox>("chkRound");
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{bull, bear, round}) {
      const QString name = option->objectName();
      // The clicks below land at width - 2, the last column but one: 98 in an option 100 wide.
      // Unless that is right of everything drawn, they would prove nothing about the empty part of
      // the rectangle.
      QVERIFY2(option->width() - 2 > DrawnWidth(*option), qPrintable(name + ": no room right of its caption"));
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(option);
      QVERIFY(accessible != nullptr);
      // A screen reader works in screen coordinates, hence the mapping of the option's own corner.
      QCOMPARE(accessible->rect(), QRect(option->mapToGlobal(QPoint(0, 0)), option->size()));
    }
    QVERIFY(bull->isChecked());
    QTest::mouseClick(bear, Qt::LeftButton, {}, QPoint(bear->width() - 2, bear->height() / 2));
    QVERIFY(bear->isChecked());
    QTest::mouseClick(bull, Qt::LeftButton, {}, QPoint(bull->width() - 2, bull->height() - 2));
    QVERIFY(bull->isChecked());
    QVERIFY(round->isChecked());
    QTest::mouseClick(round, Qt::LeftButton, {}, QPoint(round->width() - 2, round->height() / 2));
    QVERIFY(!round->isChecked());
  }

  // With Bull selected the start price is a copy of Low, with Bear a copy of High. A change of
  // direction or of either price copies it again, over a start typed by hand.
  void startPriceFollowsLowOrHigh() {
    TypeInto("txtLow", "");
    TypeInto("txtHigh", "120");
    QCOMPARE(Main("txtStart")->text(), QString(""));
    TypeInto("txtLow", "100");
    QCOMPARE(Main("txtStart")->text(), QString("100"));
    QTest::mouseClick(Main<QRadioButton>("optBear"), Qt::LeftButton);
    QCOMPARE(Main("txtStart")->text(), QString("120"));
    TypeInto("txtStart", "105");
    // A click on the button already selected changes no direction, so the 105 typed by hand stays.
    QTest::mouseClick(Main<QRadioButton>("optBear"), Qt::LeftButton);  // already selected: nothing happens
    QCOMPARE(Main("txtStart")->text(), QString("105"));
    QTest::mouseClick(Main<QRadioButton>("optBull"), Qt::LeftButton);
    QCOMPARE(Main("txtStart")->text(), QString("100"));
    TypeInto("txtStart", "105");
    // Bull takes its start from Low, yet a digit typed in High is enough to replace the 105 with
    // Low's 100.
    QTest::keyClicks(Main("txtHigh"), "5");
    QCOMPARE(Main("txtStart")->text(), QString("100"));
  }

  // Enter in each of the three price fields must calculate just as the button does. Bear is chosen
  // before the prices are typed, so the start follows High and is 120.
  void enterAndClickCalculate() {
    Main<QRadioButton>("optBear")->click();
    TypeInto("txtHigh", "120");
    TypeInto("txtLow", "100");
    Main<QCheckBox>("chkRound")->setChecked(false);
    for (const char* field : {"txtHigh", "txtLow", "txtStart"}) {
      // Emptied on each pass, so the range found afterwards can only come from this field's Enter
      // and not from the one before.
      Main("txtRange")->clear();
      Main(field)->setFocus();
      QTest::keyClick(Main(field), Qt::Key_Return);
      QCOMPARE(Main("txtRange")->text(), QString("20.00  "));
    }
    // The range is 20 and Bear counts down from 120: an eighth is 2.50, giving 117.50, a quarter
    // gives 115.00 and a third 113.33. The 200% level is 120 - 40 = 80.00. The texts are padded
    // with blanks to seven characters.
    QCOMPARE(Results().mid(1, 3), (QStringList{"117.50 ", "115.00 ", "113.33 "}));
    QCOMPARE(Main("txt2000")->text(), QString("80.00  "));
    Main<QCheckBox>("chkRound")->setChecked(true);
    QCOMPARE(Main("txtRange")->text(), QString("20.00  "));  // ticking does not recompute
    QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    // Halves round up, not to the even number: 112.50 becomes 113 and 102.50 becomes 103, where
    // rounding to even would give 112 and 102.
    QCOMPARE(Results(),
             (QStringList{"20     ", "118    ", "115    ", "113    ", "113    ", "110    ", "108    ", "107    ",
                          "105    ", "103    ", "100    ", "95     ", "90     ", "85     ", "80     "}));
  }

  // This one error has a box of its own, captioned "Error", while the others go to the report
  // captioned "Octaro". Two handlers are needed to prove that the report does not follow the box.
  void highNotAboveLowShowsTheErrorDialogOnly() {
    const QStringList before = Results();
    TypeInto("txtHigh", "100");
    TypeInto("txtLow", "120");
    ModalHandler handler;
    ModalHandler next;
    BoxSeen box;
    BoxSeen second;
    handler.OnNext([&](QWidget* modal) {
      // Armed while the first box is still open, since a second one could appear before keyClick
      // returns to the test.
      next.OnNext(uitest::RecordBox(second));  // whatever comes after it
      uitest::RecordBox(box)(modal);
    });
    QTest::keyClick(Main("txtLow"), Qt::Key_Return);
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QString("Error"));
    QCOMPARE(box.text, QString("The High Value must be greater than the Low Value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(Results(), before);
    // Gives a box that was only queued the chance to open before its absence is checked.
    uitest::DeliverQueuedEvents();
    QVERIFY2(!next.Handled() && QApplication::activeModalWidget() == nullptr,
             qPrintable("a second box followed the error dialog: " + second.text));
  }

  void otherErrorsGoToTheErrorReport_data() {
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("message");
    QTest::newRow("invalid low price") << "12"
                                       << "abc"
                                       << "'abc' is not a valid floating point value.";
    QTest::newRow("empty high price") << ""
                                      << "10"
                                      << "'' is not a valid floating point value.";
    // Both prices are valid numbers and High is above Low, so neither check on the input stops
    // this row; the error comes from the arithmetic.
    QTest::newRow("overflowing range") << "1E38"
                                       << "-1E38"
                                       << "Floating point overflow.";
  }

  // The results are noted before anything is typed, and must be the same after the report: a
  // calculation that fails may not leave some fields new and others old.
  void otherErrorsGoToTheErrorReport() {
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(QString, message);
    const QStringList before = Results();
    TypeInto("txtHigh", high);
    TypeInto("txtLow", low);
    ModalHandler handler;
    BoxSeen box;
    handler.OnNext(uitest::RecordBox(box));
    QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QString("Octaro"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(Results(), before);
    QCOMPARE(Main("txtLow")->text(), low);  // nothing typed is lost
  }

  // A pasted text reaches the calculation whole, however long: cut at the
  // edit box's usual limit, the first would read as 12 and the second as 0.
  // The whole ladder in one copy, for a spreadsheet, after what it is of;
  // a single field copies its text without the blanks that pad it.
  void copyAllLevelsAndCopyOneField() {
    // Bull starts from Low, so with 12 and 10 each level is 10 plus its share of 2: 1/8 gives
    // 10.25, 2/3 gives 11.33 and 200% gives 14.00.
    Main<QRadioButton>("optBull")->setChecked(true);
    Main<QCheckBox>("chkRound")->setChecked(false);
    TypeInto("txtHigh", "12");
    TypeInto("txtLow", "10");
    QTest::keyClick(Main("txtLow"), Qt::Key_Return);
    QVERIFY(CopyAllLevels()->isEnabled());
    QGuiApplication::clipboard()->clear();
    // Pressed in an input field, to show that the shortcut works wherever the focus is and is not
    // taken for the field's own Ctrl+C.
    QTest::keyClick(Main("txtHigh"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("Standard\t12\t10\nRange:\t2.00\n1/8 (12.5%):\t10.25\n1/4 (25%):\t10.50\n1/3 (33.3%):\t10.67\n"
                     "3/8 (37.5%):\t10.75\n1/2 (50%):\t11.00\n5/8 (62.5%):\t11.25\n2/3 (66.6%):\t11.33\n"
                     "3/4 (75%):\t11.50\n7/8 (87.5%):\t11.75\n1/1 (100%):\t12.00\n125%:\t12.50\n150%:\t13.00\n"
                     "175%:\t13.50\n200%:\t14.00\n"));
    // The captions are the window's own, after the line of the instrument
    // and the range.
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.at(1).section('\t', 0, 0), CaPr01F->findChild<QLabel*>("Label15")->text());
    QCOMPARE(lines.last().section('\t', 0, 0), CaPr01F->findChild<QLabel*>("Label14")->text());

    auto* range = Main<platform::TEdit>("txtRange");
    QCOMPARE(range->text(), QString("2.00   "));
    range->setFocus();
    // The selection takes in the three blanks after "2.00", which the copy must drop.
    range->selectAll();
    QTest::keyClick(range, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2.00"));
    // Without this the text left by Ctrl+C would let the menu's Copy pass even if it did nothing.
    QGuiApplication::clipboard()->clear();
    const auto menu = range->ContextMenu();
    menu->actions().first()->trigger();  // Copy
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2.00"));
  }

  void aLongPasteIsCalculatedWhole() {
    Main<QRadioButton>("optBull")->setChecked(true);
    Main<QCheckBox>("chkRound")->setChecked(true);
    TypeInto("txtLow", "10");
    // Two digits, kLongestPaste - 3 blanks and the x make exactly kLongestPaste characters. The x
    // at the very end is what makes the text invalid, so losing even the last character would
    // show.
    const QString invalid = "12" + QString(platform::TEdit::kLongestPaste - 3, ' ') + "x";  // as long as a paste gets
    // 40,003 characters that are worth 125, which less the Low of 10 gives the range of 115
    // expected below.
    const QString zeros = QString(40000, '0') + "125";
    for (const QString& pasted : {invalid, zeros}) {
      // A range left from an earlier pass could otherwise be taken for the result of this one.
      Main("txtRange")->clear();
      QGuiApplication::clipboard()->setText(pasted);
      TypeInto("txtHigh", "");
      QTest::keyClick(Main("txtHigh"), Qt::Key_V, Qt::ControlModifier);
      // Text() gives the whole text, while Qt's text() gives what is shown, which may be
      // shortened.
      QCOMPARE(Main<platform::TEdit>("txtHigh")->Text(), pasted);
      QCOMPARE(Main<platform::TEdit>("txtStart")->Text(), QString("10"));
      // Made anew for each pass. In the second it stays armed though no box is expected, so that a
      // wrong one is recorded instead of blocking the click.
      ModalHandler handler;
      BoxSeen box;
      handler.OnNext(uitest::RecordBox(box));
      QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
      if (pasted == invalid) {
        QVERIFY2(box.seen, "the cut text was calculated");
        // Only the two ends are compared; the x before the closing quote shows that the last
        // character reached the conversion.
        QVERIFY(box.text.startsWith("'12   ") && box.text.endsWith("   x' is not a valid floating point value."));
      } else {
        QVERIFY(!box.seen);
        QCOMPARE(Main("txtRange")->text(), QString("115    "));
      }
    }
  }

  // A long text is shown shortened, so that drawing it costs what a short
  // one does, and is handled as one piece.
  void aLongTextIsShownShortenedAndReplacedWhole() {
    auto* high = Main<platform::TEdit>("txtHigh");
    // A 1 and kLongestPaste - 1 zeros: the longest paste, with no character to spare.
    const QString pasted = "1" + QString(platform::TEdit::kLongestPaste - 1, '0');
    QGuiApplication::clipboard()->setText(pasted);
    TypeInto("txtHigh", "");
    QTest::keyClick(high, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(high->IsShortened());
    // The one character beyond kLongestShown is the ellipsis, U+2026, looked for in the next line.
    QCOMPARE(high->text().size(), platform::TEdit::kLongestShown + 1);
    QVERIFY(high->text().startsWith("10000") && high->text().contains(QChar(0x2026)));
    QVERIFY(high->toolTip().contains("1,048,576"));
    // Selecting Bear copies High into the start. The copy has to take Text(), as the shown text
    // would carry the ellipsis into the price.
    Main<QRadioButton>("optBear")->click();  // the start follows, whole
    QCOMPARE(Main<platform::TEdit>("txtStart")->Text(), pasted);
    QVERIFY(Main<platform::TEdit>("txtStart")->IsShortened());

    QGuiApplication::clipboard()->clear();
    // Nothing is selected first: on a shortened text, copying takes the whole of it and not the
    // part shown.
    QTest::keyClick(high, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
    QTest::keyClicks(high, "7");  // replaces it all
    QCOMPARE(high->Text(), QString("7"));
    // Once its text is short again, the field must take ordinary typing.
    QVERIFY(!high->IsShortened() && !high->isReadOnly());
    QCOMPARE(Main<platform::TEdit>("txtStart")->Text(), QString("7"));
    high->SetText(pasted);
    QTest::keyClick(high, Qt::Key_Backspace);  // deletes it all
    QCOMPARE(high->Text(), QString());
  }

  // The dialog is opened in two ways, by the menu and by a click on the banner. The second showing
  // must come up where the first was dragged to, not in the centre again.
  void aboutShowsTheDialogWhereItWasLeft() {
    QString caption;
    ModalHandler first;
    QPoint moved;
    first.OnNext([&](QWidget* modal) {
      caption = modal->windowTitle();
      modal->move(modal->pos() + QPoint(-40, 25));
      // Read back from the window and not computed, so the second showing is compared with where
      // the dialog really was.
      moved = modal->pos();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    CaPr01F->findChild<QAction*>("About1")->trigger();
    // Checked without waiting: trigger() returns only when the dialog has closed.
    QVERIFY(first.Handled());
    QCOMPARE(caption, QString("About Octaro"));
    QTRY_VERIFY(CaPr01F->isActiveWindow());  // the window active before gets it back

    ModalHandler second;
    QPoint shownAt;
    second.OnNext([&](QWidget* modal) {
      caption = modal->windowTitle();
      shownAt = modal->pos();
      modal->close();  // the close box
    });
    auto* banner = CaPr01F->findChild<TBanner*>("Banner1");
    QTest::mouseClick(banner, Qt::LeftButton, {}, banner->rect().center());
    QVERIFY(second.Handled());
    QCOMPARE(caption, QString("About Octaro"));
    QCOMPARE(shownAt, moved);
    QVERIFY(!SplashF->isVisible());
    QTRY_VERIFY(CaPr01F->isActiveWindow());
  }

  // The numbers are the cases of the switch in the test; 4, the close box, is its default case. A
  // new row needs a case of its own, or it only repeats the close box.
  void everyWayOfClosingTheDialogGivesCancel_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Enter") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Space on OK") << 2;
    QTest::newRow("click on OK") << 3;
    QTest::newRow("close box") << 4;
  }

  void everyWayOfClosingTheDialogGivesCancel() {
    QFETCH(int, way);
    ModalHandler handler;
    bool mainBlocked = false;
    bool focusOnButton = false;
    handler.OnNext([&](QWidget* modal) {
      // Noted here and checked after ShowModal: a failed QVERIFY would return from this lambda
      // alone and leave the dialog open, with the test waiting behind it.
      mainBlocked = modal == SplashF && modal->windowModality() == Qt::ApplicationModal;
      QWidget* button = SplashF->findChild<QPushButton*>("Button1");
      // The focus may arrive after the handler has started, so it is given up to two seconds.
      focusOnButton = QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, 2000);
      switch (way) {
        case 0:
          QTest::keyClick(button, Qt::Key_Return);
          break;
        case 1:
          QTest::keyClick(button, Qt::Key_Escape);
          break;
        case 2:
          QTest::keyClick(button, Qt::Key_Space);
          break;
        case 3:
          QTest::mouseClick(button, Qt::LeftButton);
          break;
        default:
          modal->close();
      }
    });
    // ShowModal runs the dialog's own event loop, in which the handler acts, and returns the
    // result once the dialog is closed. Even OK gives mrCancel, so a caller cannot tell the ways
    // apart.
    QCOMPARE(SplashF->ShowModal(), platform::mrCancel);
    QTRY_VERIFY(CaPr01F->isActiveWindow());
    QVERIFY(mainBlocked);
    QVERIFY(focusOnButton);
    QVERIFY(!SplashF->isVisible());
  }

  void anErrorInsideTheDialogIsReportedOverIt() {
    ModalHandler handler;
    BoxSeen box;
    bool stillOpen = false;
    handler.OnNext([&](QWidget*) {
      // A second handler inside the first, because the box opens over a dialog that is itself
      // still being handled.
      ModalHandler inner;
      inner.OnNext(uitest::RecordBox(box));
      platform::Application().Guarded([] { throw std::runtime_error("Link failed"); });
      // Noted after the report has closed and before the dialog is closed below: an error inside
      // the dialog must not take it down.
      stillOpen = SplashF->isVisible();
      SplashF->close();
    });
    SplashF->ShowModal();
    // The exception's text, "Link failed", has no full stop; the report adds it.
    QCOMPARE(box.text, QString("Link failed."));
    QCOMPARE(box.caption, QString("Octaro"));
    QVERIFY(stillOpen);
  }

  void helpAndTheCopyrightItemDoNothing() {
    TypeInto("txtHigh", "120");
    TypeInto("txtLow", "100");
    QTest::keyClick(Main("txtLow"), Qt::Key_Return);
    // The results stand for a range of 20; with this High, a calculation set off by mistake would
    // make it 40, and the comparison at the end would fail.
    TypeInto("txtHigh", "140");  // not calculated: a calculation would change the results
    const QStringList before = Results();
    ModalHandler handler;
    handler.OnNext([](QWidget* modal) { modal->close(); });
    Main("txtHigh")->setFocus();
    QTest::keyClick(Main("txtHigh"), Qt::Key_F1);
    CaPr01F->findChild<QAction*>("CopyrightNotice1")->trigger();
    uitest::DeliverQueuedEvents();
    QVERIFY2(!handler.Handled() && QApplication::activeModalWidget() == nullptr, "a window opened");
    QCOMPARE(Results(), before);
  }

  // Seven presses come back to txtHigh, so the whole ring is covered. optBear is missing from it
  // because Tab stops only at the checked button of a radio group, which the first line makes
  // optBull.
  void tabVisitsTheInputsInOrder() {
    Main<QRadioButton>("optBull")->setChecked(true);
    Main("txtHigh")->setFocus();
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"txtLow", "txtStart", "optBull", "btnCalc", "btnClose", "chkRound", "txtHigh"}));
  }

  // A result field is named by its caption: the label nearest to it (before
  // it on its row, or above it).
  void everyFieldIsNamedForScreenReaders() {
    // The distance between two rectangles, across plus down, where an axis on which they overlap
    // counts 0. A label ending at x = 50 on the same row as a field starting at 58 is 8 away.
    const auto gap = [](const QRect& a, const QRect& b) {
      return std::max({0, a.left() - b.right(), b.left() - a.right()}) +
             std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
    };
    const QList<QLabel*> labels = CaPr01F->findChildren<QLabel*>();
    for (const char* name : kResultFields) {
      const QRect field = Main(name)->geometry();
      const QLabel* nearest = nullptr;
      for (const QLabel* label : labels) {
        // geometry() is relative to the parent, so rectangles under different parents cannot be
        // compared.
        if (label->parentWidget() != Main(name)->parentWidget()) continue;
        if (nearest == nullptr || gap(label->geometry(), field) < gap(nearest->geometry(), field)) nearest = label;
      }
      QVERIFY2(nearest != nullptr, name);
      // The caption ends in a colon and the accessible name leaves it out.
      QCOMPARE(Main(name)->accessibleName() + ":", nearest->text());
    }
    QCOMPARE(Main("txt125")->accessibleName(), QString("1/8 (12.5%)"));
    QCOMPARE(Main("txtHigh")->accessibleName(), QString("High Price"));
    for (const char* name : kResultFields) QVERIFY(Main(name)->isReadOnly());
  }

  void noTextIsClipped() {
    for (QWidget* window : {static_cast<QWidget*>(CaPr01F), static_cast<QWidget*>(SplashF)}) {
      for (const QLabel* label : window->findChildren<QLabel*>()) {
        // A label that holds a picture has no text to clip.
        if (!label->pixmap().isNull()) continue;
        const QString what = window->objectName() + "." + label->objectName();
        // Wrapped text runs out of height and unwrapped text out of width, so each kind is
        // measured in the direction in which it would be cut.
        if (label->wordWrap()) {
          QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what));
        } else {
          QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(what));
        }
      }
    }
  }

  void licenceEndsBeforeTheMailLink() {
    const QLabel* licence = SplashF->findChild<QLabel*>("Label5");
    const QLabel* mail = SplashF->findChild<QLabel*>("mdURLLabel2");
    // A label does not tell where its lines end, so its text is laid out again here, with the same
    // font and width, to find the end of the last line.
    QTextLayout layout(licence->text(), licence->font());
    layout.beginLayout();
    QTextLine last;
    int lines = 0;
    qreal top = 0;
    // createLine gives an invalid line once the text is used up. Each line must get its width
    // before its height is read, as the width decides which words it takes.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
      line.setLineWidth(licence->width());
      line.setPosition(QPointF(0, top));
      top += line.height();
      last = line;
    }
    layout.endLayout();
    QCOMPARE(lines, 3);
    // After the last word, with at least a blank's width between.
    const int blank = QFontMetrics(licence->font()).horizontalAdvance(' ');
    // naturalTextWidth is what the words of the last line take up, not the full width the line was
    // given.
    QVERIFY(licence->x() + last.naturalTextWidth() + blank <= mail->x());
    // On the last line, top-aligned as the licence's text is.
    QCOMPARE(mail->y(), licence->y() + qRound(last.y()));
  }

  // The web caption has the scheme in front of the stored address; the mail caption is the bare
  // address.
  void linksShowTheirStoredCaptions() {
    const QLabel* web = SplashF->findChild<QLabel*>("mdURLLabel1");
    const QLabel* mail = SplashF->findChild<QLabel*>("mdURLLabel2");
    QCOMPARE(web->text(), QString("http://") + kMakerWebAddress);
    QCOMPARE(mail->text(), QString(kMakerMailAddress));
  }

  void startupFailureNamesClassModuleAndMessage() {
    // Only its address matters: it stands in for the place in the module that the text has to
    // name.
    int marker = 0;
    QCOMPARE(StartupErrorText(EPriceOverflow(), "octaro", &marker),
             QString::asprintf("Exception EPriceOverflow in module octaro at %p.\nFloating point overflow.",
                               static_cast<void*>(&marker))
                 .toStdString());
    // 80 characters, of which the text keeps 63. The " at" looked for straight after them shows
    // that the cut is made there and the sentence goes on.
    const std::string longName(80, 'x');
    const std::string text = StartupErrorText(EHighNotAboveLow(), longName, nullptr);
    QVERIFY(text.find("module " + std::string(63, 'x') + " at") != std::string::npos);
    QVERIFY(text.ends_with("\nThe High Value must be greater than the Low Value."));  // no second full stop
    // An empty message stays empty: no full stop is put on a line of its own.
    QVERIFY(StartupErrorText(std::runtime_error(""), "octaro", nullptr).ends_with("\n"));
    // The file's name comes from outside: nothing in it may hide or reorder the text.
    QVERIFY(StartupErrorText(EPriceOverflow(), "oct\x1b[2J\raro\xe2\x80\xae.exe", nullptr)
                .starts_with("Exception EPriceOverflow in module oct\\x1b[2J\\x0daro\\u202e.exe at "));
  }

#ifdef _WIN32
  // Windows announces changed regional settings to every window; the next
  // calculation reads and writes prices with the new separator.
  void separatorChangeAppliesToTheNextCalculation() {
    // Changes the user's setting and then tells the windows, as the control panel does. The wait
    // for each window ends after 5 seconds, or at once for one that hangs.
    const auto announce = [](const wchar_t* separator) {
      QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                          5000, &answer);
    };
    // The test puts "." back when it is done, so it runs only where "." was there to begin with.
    if (system::ReadSystemDecimalSeparator().Reported != ".") QSKIP("the system's separator is not \".\" here");
    Main<QRadioButton>("optBull")->setChecked(true);
    Main<QCheckBox>("chkRound")->setChecked(false);
    // Typed while "." is still the separator: the text becomes a valid price only through the
    // change below.
    TypeInto("txtHigh", "12,5");
    TypeInto("txtLow", "10");
    announce(L",");
    // Under wine the system's default locale is also the user's, whose
    // settings the control panel changes.
    if (system::ReadSystemDecimalSeparator().Reported != ",") {
      // Put back before QSKIP, which leaves the function at once.
      announce(L".");
      QSKIP("the user's settings do not reach the system default locale here");
    }
    // The announcement has to be handled by the program before the calculation can use the new
    // separator.
    QTRY_COMPARE(platform::FormatSettings().DecimalSeparator(), std::string(","));
    QTest::keyClick(Main("txtLow"), Qt::Key_Return);
    QCOMPARE(Main("txtRange")->text(), QString("2,50   "));
    announce(L".");
    QTRY_COMPARE(platform::FormatSettings().DecimalSeparator(), std::string("."));
  }

#else
  void separatorChangeAppliesToTheNextCalculation() {
    QTemporaryDir locales;
    // Builds a German locale in a folder of the test's own, so the test does not depend on which
    // locales the system has installed.
    const QString command = "localedef -i de_DE -f UTF-8 " + locales.filePath("de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(command.toLocal8Bit().constData()) != 0) QSKIP("localedef cannot build de_DE here");
    // glibc looks for its locales where LOCPATH points. The folder goes when the test ends, and
    // the next init clears the variable.
    qputenv("LOCPATH", locales.path().toLocal8Bit());
    Main<QRadioButton>("optBull")->setChecked(true);
    Main<QCheckBox>("chkRound")->setChecked(false);
    TypeInto("txtHigh", "12,5");
    TypeInto("txtLow", "10");
    QVERIFY(uitest::UseLocaleFile(localeFile_, "LANG=de_DE.UTF-8\n"));
    QTRY_COMPARE(platform::FormatSettings().DecimalSeparator(), std::string(","));
    QTest::keyClick(Main("txtLow"), Qt::Key_Return);
    // 12,5 - 10 = 2,50: the comma was understood when read and is used again when written.
    QCOMPARE(Main("txtRange")->text(), QString("2,50   "));
    // Whatever the locale file turns into, reading it never waits: a FIFO
    // without a writer would block an open, and the window with it, for ever.
    QVERIFY(uitest::UseLocaleFile(localeFile_, "LANG=de_DE.UTF-8\n"));
    // The separator has to be "," at this point, so that the "." awaited below proves that the
    // FIFO was noticed.
    QTRY_COMPARE(platform::FormatSettings().DecimalSeparator(), std::string(","));
    // mkfifo fails on a path that already exists.
    QFile::remove(localeFile_);
    QVERIFY(::mkfifo(localeFile_.toLocal8Bit().constData(), 0600) == 0);
    // A FIFO yields no locale, and the separator falls back to ".". If reading it blocked, this
    // wait would block with it, since both run on the same thread.
    QTRY_COMPARE(platform::FormatSettings().DecimalSeparator(), std::string("."));
    TypeInto("txtHigh", "12.5");
    QTest::keyClick(Main("txtHigh"), Qt::Key_Return);
    QCOMPARE(Main("txtRange")->text(), QString("2.50   "));
  }

#endif

 private:
  // One for all tests; cleanup asks it after each of them whether it had to close a window.
  uitest::ModalWatchdog watchdog_;
  QTemporaryDir localeDir_;
  // A path inside localeDir_, set once by initTestCase. init writes the file anew for each test,
  // since the separator test may leave a FIFO there.
  QString localeFile_;
};

}  // namespace octaro

// The display and the settings are arranged before the application object exists, because Qt picks
// its platform when that object is made. The test object is made after it and so destroyed before
// it. The exit code is qExec's, 0 when no test failed.
int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::test::UseNoSettings();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::UiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ui_test.moc"
