// The result fields show a number whole or its start with an ellipsis,
// never a part of it as if it were the whole; what they give away (copies,
// tooltip, a screen reader) is the whole.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "app/startup.h"
#include "platform/edit.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"

namespace octaro {
namespace {

using platform::TEdit;
using uitest::Main;

const QString kEllipsis(QChar(0x2026));

// Where the window's layout puts a result field: its place in a main window
// just made, which nothing has been shown in.
QRect DesignedPlace(const QString& field) {
  const TCaPr01F fresh;
  const auto* edit = fresh.findChild<TEdit*>(field);
  return edit != nullptr ? edit->geometry() : QRect();
}

// Whether the box shows the start of its text even with the cursor at the
// end, as it does only when the text fits (an edit box scrolls to show its
// cursor when it paints).
bool ShowsAllOf(QLineEdit& field) {
  const auto startAfterPainting = [&](int cursor) {
    field.setCursorPosition(cursor);
    field.repaint();
    field.setCursorPosition(0);
    return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  };
  const int unscrolled = startAfterPainting(0);
  const bool fits = startAfterPainting(static_cast<int>(field.text().size())) == unscrolled;
  field.repaint();
  return fits;
}

void Calculate(const QString& high, const QString& low, bool round) {
  uitest::TypeInto("txtHigh", high);
  uitest::TypeInto("txtLow", low);
  Main<QCheckBox>("chkRound")->setChecked(round);
  QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
}

}  // namespace

class ResultFieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(localeDir_.isValid());
    QVERIFY(uitest::UseLocaleFile(localeDir_.filePath("locale"), "LANG=C\n"));
    QVERIFY(uitest::OpenMainWindow());
  }

  void init() {
    CaPr01F->activateWindow();
    QTRY_VERIFY(CaPr01F->isActiveWindow());
    Main<QRadioButton>("optBull")->setChecked(true);
    Main<QCheckBox>("chkRound")->setChecked(true);
    for (const char* field : {"txtHigh", "txtLow"}) Main<TEdit>(field)->SetText({});
    for (const char* field : uitest::kResultFields) Main<TEdit>(field)->SetText({});
    QGuiApplication::clipboard()->clear();
  }

  void cleanup() { QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open"); }

  void cleanupTestCase() { DestroyForms(); }

  void aResultShowsItsStartOrItsWhole_data() {
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<bool>("round");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<bool>("cut");
    QTest::newRow("1/1 of a range in millions") << "1234567.89"
                                                << "1000000" << false << "txt1000"
                                                << "1234567.89" << true;
    QTest::newRow("1/8 of a range in millions") << "1234567.89"
                                                << "1000000" << false << "txt125"
                                                << "1029320.99" << true;
    QTest::newRow("the range beside them fits") << "1234567.89"
                                                << "1000000" << false << "txtRange"
                                                << "234567.89" << false;
    QTest::newRow("a negative level") << "-100000"
                                      << "-123456.78" << false << "txt125"
                                      << "-120524.68" << true;
    QTest::newRow("a negative 1/1 level") << "-100000"
                                          << "-123456.78" << false << "txt1000"
                                          << "-100000.00" << true;
    QTest::newRow("a level in scientific form") << "1E19"
                                                << "0" << true << "txt125"
                                                << "1.25000000000019661E18" << true;
    QTest::newRow("the range in scientific form") << "1E19"
                                                  << "0" << true << "txtRange"
                                                  << "1.00000000000015729E19" << true;
    QTest::newRow("a short level, padded") << "120"
                                           << "100" << true << "txt1000"
                                           << "120" << false;
  }

  void aResultShowsItsStartOrItsWhole() {
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(bool, round);
    QFETCH(QString, field);
    QFETCH(QString, whole);
    QFETCH(bool, cut);
    Calculate(high, low, round);
    auto* edit = Main<TEdit>(qPrintable(field));
    QCOMPARE(edit->Text(), whole);
    QCOMPARE(edit->geometry(), DesignedPlace(field));
    QVERIFY2(ShowsAllOf(*edit), qPrintable("'" + edit->text() + "' does not fit its field"));
    QCOMPARE(edit->IsShortened(), cut);
    if (cut) {
      const QString shown = edit->text();
      QVERIFY2(shown.endsWith(kEllipsis) && whole.startsWith(shown.chopped(1)), qPrintable(shown));
      QVERIFY2(shown.size() >= 5, qPrintable("only '" + shown + "' shown"));  // the sign and leading digits
      QCOMPARE(edit->toolTip(), whole);
    } else {
      QCOMPARE(edit->text(), whole.leftJustified(7));  // blanks shown after a short text
      QCOMPARE(edit->toolTip(), QString());
    }

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Value), whole);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), whole);

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(10, edit->height() / 2));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), whole);
    QGuiApplication::clipboard()->clear();
    edit->ContextMenu()->actions().first()->trigger();  // Copy
    QCOMPARE(QGuiApplication::clipboard()->text(), whole);
    uitest::CopyAllLevels()->trigger();
    const auto index = std::find(std::begin(uitest::kResultFields), std::end(uitest::kResultFields), field) -
                       std::begin(uitest::kResultFields);
    // After the line of the instrument and the range.
    QCOMPARE(QGuiApplication::clipboard()->text().split('\n').at(index + 1).section('\t', 1), whole);
  }

  // Every field at once, as a trader sees them: each shows its whole value or
  // its start and an ellipsis. The picture is left in the working folder.
  void aWindowOfLongResults() {
    Calculate("-100000", "-123456.78", false);
    int cut = 0;
    for (const char* name : uitest::kResultFields) {
      auto* field = Main<TEdit>(name);
      const QString shown = field->text();
      QVERIFY2(ShowsAllOf(*field), name);
      QVERIFY2(shown == field->Text().leftJustified(7) ||
                   (shown.endsWith(kEllipsis) && field->Text().startsWith(shown.chopped(1))),
               name);
      cut += field->IsShortened() ? 1 : 0;
    }
    // How many are cut depends on the font the system draws with; that each
    // one shows its whole or its start is checked above.
    QVERIFY(cut > 0);
    const QString picture = QString("long-result@%1x.png").arg(CaPr01F->devicePixelRatio());
    QVERIFY(CaPr01F->grab().save(picture));
  }

 private:
  QTemporaryDir localeDir_;
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::test::UseNoSettings();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::ResultFieldsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "result_fields_test.moc"
