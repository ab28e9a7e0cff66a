// The result fields show every number whole, widening the window up to the
// screen, and what no screen holds as its start with an ellipsis, never a
// part of it as if it were the whole; what they give away (copies, tooltip,
// a screen reader) is the whole.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "app/startup.h"
#include "calc/tick.h"
#include "platform/edit.h"
#include "system/settings_file.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"

namespace octaro {
namespace {

using platform::TEdit;
using uitest::Main;
using uitest::Pick;

const QString kEllipsis(QChar(0x2026));

// Where the window's layout puts a widget: its place in a main window just
// made, which nothing has been shown in.
template <typename Widget>
QRect DesignedPlace(const QString& name) {
  const TCaPr01F fresh;
  const auto* widget = fresh.findChild<Widget*>(name);
  return widget != nullptr ? widget->geometry() : QRect();
}

// Whether a result field as the layout makes it shows `text` whole.
bool FitsTheDesignedField(const char* name, const QString& text) {
  const TCaPr01F fresh;
  auto* field = fresh.findChild<TEdit*>(name);
  field->SetText(text);
  return !field->IsShortened();
}

enum class TWidened { Never, ByFont, Always };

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

}  // namespace octaro

Q_DECLARE_METATYPE(octaro::TWidened)

namespace octaro {

class ResultFieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(localeDir_.isValid());
    QVERIFY(uitest::UseLocaleFile(localeDir_.filePath("locale"), "LANG=C\n"));
    QVERIFY(uitest::CreateWindows());
    designed_ = Main<QWidget>("centralwidget")->size();
    system::TSettings settings = system::DefaultSettings();
    settings.Instruments.push_back({"PEPE", TDecimals{8}, "pepe"});
    settings.Instruments.push_back({"BTC", TDecimals{2}, "btc"});
    settings.Instruments.push_back({"Tiny", *ParseTick("0." + std::string(29, '0') + "1", '.'), "tiny"});
    const std::filesystem::path file = settings_.filePath("octaro.ini").toStdString();
    QFile written(settings_.filePath("octaro.ini"));
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(system::SettingsText(settings).c_str()) > 0);
    written.close();
    CaPr01F->UseSettings(file, system::ReadSettings(file));
    QVERIFY(uitest::ShowPastTheWelcome());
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

  // A result that does not fit its field widens its column, and the window
  // with it; results that fit put every place back as designed.
  void everyResultIsShownWhole_data() {
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    // Whether the designed fields hold these results depends on the font
    // the system draws with, but where the texts are far too long or short
    // for any.
    QTest::addColumn<TWidened>("widened");
    QTest::newRow("a sub-cent coin, 8 decimals") << "PEPE"
                                                 << "0.00001234"
                                                 << "0.00000987" << TWidened::ByFont;
    QTest::newRow("Bitcoin, 2 decimals") << "BTC"
                                         << "108250.5"
                                         << "98010" << TWidened::ByFont;
    QTest::newRow("a note on the tick 1/64") << "ZN"
                                             << "110.515625"
                                             << "108.25" << TWidened::ByFont;
    QTest::newRow("Standard in millions") << "Standard"
                                          << "1234567.89"
                                          << "1000000" << TWidened::ByFont;
    QTest::newRow("a range longer than the levels") << "Standard"
                                                    << "99999999999"
                                                    << "-99999999999" << TWidened::Always;
    QTest::newRow("results that fit") << "Standard"
                                      << "120"
                                      << "100" << TWidened::Never;
  }

  void everyResultIsShownWhole() {
    QFETCH(QString, instrument);
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(TWidened, widened);
    Pick(instrument);
    Calculate(high, low, false);
    QWidget* client = Main<QWidget>("centralwidget");
    bool tooLong = false;  // for the field as designed
    for (const char* name : uitest::kResultFields) {
      auto* field = Main<TEdit>(name);
      tooLong = tooLong || !FitsTheDesignedField(name, field->Text());
      QVERIFY2(!field->Text().isEmpty(), name);
      QVERIFY2(!field->IsShortened(), qPrintable(QString(name) + ": " + field->text()));
      QVERIFY2(ShowsAllOf(*field), name);
      QVERIFY2(client->rect().contains(field->geometry()), name);
    }
    QTRY_COMPARE(CaPr01F->width(), client->width());
    if (widened != TWidened::ByFont) QCOMPARE(tooLong, widened == TWidened::Always);
    QCOMPARE(client->width() > designed_.width(), tooLong);
    QVERIFY(CaPr01F->screen()->availableGeometry().contains(CaPr01F->frameGeometry()));
    // The close button keeps its margin at the right; the banner its panel.
    const QRect close = Main<QWidget>("btnClose")->geometry();
    QCOMPARE(client->width() - close.right(), designed_.width() - DesignedPlace<QWidget>("btnClose").right());
    QCOMPARE(Main<QWidget>("Panel1")->width(), client->width());
    QVERIFY(CaPr01F->grab().save(QString("results-%1@%2x.png").arg(instrument).arg(CaPr01F->devicePixelRatio())));

    Pick("Standard");
    Calculate("120", "100", true);
    for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      QCOMPARE(widget->geometry(), DesignedPlace<QWidget>(widget->objectName()));
    QCOMPARE(client->size(), designed_);
    QTRY_COMPARE(CaPr01F->size(), QSize(264, 369));
  }

  // What the screen cannot hold shows its start and an ellipsis, never a
  // part of it as if it were the whole; copies, the tooltip and a screen
  // reader give the whole.
  void whatTheScreenCannotHoldShowsItsStart() {
    // The largest price on the finest tick: seventy characters a result.
    Pick("Tiny");
    const QString high = "17" + QString(37, '0');
    Calculate(high, "0.5", false);
    const QString field = "txt1000";
    const QString whole = high + "." + QString(30, '0');
    auto* edit = Main<TEdit>(qPrintable(field));
    QCOMPARE(edit->Text(), whole);
    // Where the screen is wide enough for the font drawn with, all of it
    // shows; else the window takes the screen's width.
    const QRect room = CaPr01F->screen()->availableGeometry();
    if (edit->IsShortened()) QTRY_COMPARE(CaPr01F->frameGeometry().width(), room.width());
    else QTRY_VERIFY(CaPr01F->width() > 2 * edit->fontMetrics().horizontalAdvance(whole));
    QVERIFY(room.contains(CaPr01F->frameGeometry()));
    QVERIFY2(ShowsAllOf(*edit), qPrintable("'" + edit->text() + "' does not fit its field"));
    if (edit->IsShortened()) {
      const QString shown = edit->text();
      QVERIFY2(shown.endsWith(kEllipsis) && whole.startsWith(shown.chopped(1)), qPrintable(shown));
      QCOMPARE(edit->toolTip(), whole);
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

  // A short result has blanks after it, which only the box shows.
  void aShortResultIsPadded() {
    Calculate("120", "100", true);
    auto* edit = Main<TEdit>("txt1000");
    QCOMPARE(edit->Text(), QString("120"));
    QCOMPARE(edit->text(), QString("120").leftJustified(7));
    QCOMPARE(edit->toolTip(), QString());
  }

 private:
  QTemporaryDir localeDir_;
  QTemporaryDir settings_;
  QSize designed_;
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
