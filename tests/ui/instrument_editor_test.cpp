// The Instruments editor, driven offscreen as a user drives it: faults shown
// at their fields and holding OK back, the list's buttons, Standard locked,
// and what OK and Cancel give back.
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <set>

#include "platform/application.h"
#include "platform/font.h"
#include "system/instruments.h"
#include "tests/support/test_display.h"
#include "tests/ui/modal.h"
#include "ui/instrument_editor.h"

namespace octaro {
namespace {

using system::DefaultInstruments;
using system::TInstrument;
using uitest::ModalHandler;

// The ready-made list's rows: Standard, EUR/USD, USD/JPY, ES, CL, ZN.
constexpr int kEurUsd = 1;
constexpr int kUsdJpy = 2;
constexpr int kEs = 3;

TTick Tick(const char* text) { return *(ParseTick(text, '.')); }

// Names and precisions as the user reads them; ticks with all their
// decimals, so that two lists read alike only when they are alike.
QString Listed(const std::vector<TInstrument>& instruments) {
  QStringList texts;
  for (const TInstrument& instrument : instruments)
    texts << QString::fromStdString(system::InstrumentText(instrument, '.'));
  return texts.join(" | ");
}

template <typename W = QWidget>
W* Part(QWidget& form, const char* name) {
  W* widget = form.findChild<W*>(name);
  if (widget == nullptr) qFatal("no %s in the Instruments dialog", name);
  return widget;
}

QStringList ListTexts(QWidget& form) {
  QStringList texts;
  const auto* list = Part<QListWidget>(form, "lstInstruments");
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// Replaces a field's text as a user does: all of it selected, then deleted
// or pasted over (pasting, since some faults are characters no key types).
void Replace(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
    return;
  }
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The first control (a widget the layout file names) outside its parent,
// over another of the same parent, or a label too small for its text; empty
// for none.
QString Misplaced(QWidget& form) {
  static const QRegularExpression kControl("^(lbl|txt|lst|btn|opt|spn|grp)[A-Z]");
  QList<QWidget*> controls;
  for (QWidget* widget : form.findChildren<QWidget*>())
    if (widget->isVisible() && kControl.match(widget->objectName()).hasMatch()) controls << widget;
  for (QWidget* control : controls) {
    if (!control->parentWidget()->rect().contains(control->geometry())) return control->objectName() + " is outside";
    if (const auto* label = qobject_cast<QLabel*>(control);
        label != nullptr && label->heightForWidth(label->width()) > label->height())
      return label->objectName() + " cuts its text";
    for (QWidget* other : controls)
      if (other != control && other->parentWidget() == control->parentWidget() &&
          other->geometry().intersects(control->geometry()))
        return control->objectName() + " covers " + other->objectName();
  }
  return {};
}

QChar Mnemonic(const QString& caption) {
  const qsizetype at = caption.indexOf('&');
  return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

}  // namespace

class InstrumentEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with the ready-made instruments in a dialog just made,
  // shown and active, Standard selected.
  void init() { QVERIFY(Open(DefaultInstruments(), '.')); }

  void cleanup() {
    form_.reset();
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
  }

  void showsTheInstrumentsWithTheirPrecisions() {
    QCOMPARE(form_->windowTitle(), QString("Instruments"));
    QCOMPARE(ListTexts(*form_),
             QStringList({"Standard \u00B7 2 decimals", "EUR/USD \u00B7 5 decimals", "USD/JPY \u00B7 3 decimals",
                          "ES \u00B7 tick 0.25", "CL \u00B7 tick 0.01", "ZN \u00B7 tick 0.015625"}));
    Select(kEs);
    QCOMPARE(Field("txtName")->text(), QString("ES"));
    QVERIFY(Part<QRadioButton>(*form_, "optTick")->isChecked());
    QCOMPARE(Field("txtTick")->text(), QString("0.25"));
    QVERIFY(Field("txtTick")->isEnabled());
    QVERIFY(!Part(*form_, "spnDecimals")->isEnabled());
    Select(kEurUsd);
    QVERIFY(Part<QRadioButton>(*form_, "optDecimals")->isChecked());
    QCOMPARE(Part<QSpinBox>(*form_, "spnDecimals")->value(), 5);
    QVERIFY(!Field("txtTick")->isEnabled());
    QVERIFY(Button("btnOK")->isEnabled());
  }

  // A tick is shown and read with the system's separator.
  void ticksUseTheSystemSeparator() {
    QVERIFY(Open(DefaultInstruments(), ','));
    QCOMPARE(ListTexts(*form_).at(5), QString("ZN \u00B7 tick 0,015625"));
    Select(kEs);
    QCOMPARE(Field("txtTick")->text(), QString("0,25"));
    Replace(Field("txtTick"), "0,5");
    QVERIFY(Button("btnOK")->isEnabled());
    QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    QVERIFY(form_->Result().has_value());
    QCOMPARE(Listed({form_->Result()->at(kEs)}), QString("ES \u00B7 tick 0.5"));
  }

  void faultIsShownAtItsFieldAndHoldsOKBack_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fault");  // a part of the fault's sentence
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("listed");  // the mended entry in the list

    const QString kTicks =
        "The tick must be a positive price such as 0.25 or 0.0001 "
        "(the decimal separator is \".\"), not ";
    const struct {
      const char* tag;
      const char* field;
      char separator;
      QString typed, fault;
    } rows[] = {
        {"empty name", "txtName", '.', "", "The name is empty."},
        {"a name taken", "txtName", '.', "EUR/USD", "There is already an instrument named 'EUR/USD'."},
        {"Standard's name", "txtName", '.', "Standard", "There is already an instrument named 'Standard'."},
        {"a blank first", "txtName", '.', " ES", "The name ' ES' begins or ends with a blank."},
        {"a tab inside", "txtName", '.', "E\tS", "The name 'E\\x09S' holds a character that cannot be seen."},
        {"a direction mark", "txtName", '.', "E\u200FS", "holds a character that cannot be seen."},
        {"65 characters", "txtName", '.', QString(65, 'x'), "is longer than 64 characters."},
        {"a word for a tick", "txtTick", '.', "abc", kTicks + "'abc'."},
        {"no tick", "txtTick", '.', "", kTicks + "''."},
        {"zero", "txtTick", '.', "0", kTicks + "'0'."},
        {"a negative tick", "txtTick", '.', "-0.25", kTicks + "'-0.25'."},
        {"the other separator", "txtTick", '.', "0,25", kTicks + "'0,25'."},
        {"a point where the separator is a comma", "txtTick", ',', "0.25",
         "(the decimal separator is \",\"), not '0.25'."},
        {"too large", "txtTick", '.', "1E39", "The tick '1E39' is too large to be stored as a price"},
        {"too small", "txtTick", '.', "1E-39", "The tick '1E-39' is too small to be stored as a price"},
        {"41 decimals", "txtTick", '.', "0.1" + QString(39, '0') + "1", "has more than 40 decimals."},
    };
    for (const auto& row : rows) {
      const bool name = QString(row.field) == "txtName";
      const QString mended = name ? "Gold" : row.separator == ',' ? "0,5" : "0.5";
      const QString listed = name ? "Gold \u00B7 tick 0" + QString(row.separator) + "25" : "ES \u00B7 tick " + mended;
      QTest::newRow(row.tag) << row.field << row.separator << row.typed << row.fault << mended << listed;
    }
  }

  void faultIsShownAtItsFieldAndHoldsOKBack() {
    QFETCH(QString, field);
    QFETCH(char, separator);
    QFETCH(QString, typed);
    QFETCH(QString, fault);
    QFETCH(QString, mended);
    QFETCH(QString, listed);
    QVERIFY(Open(DefaultInstruments(), separator));
    const QString faultLabel = field == "txtName" ? "lblNameFault" : "lblTickFault";
    Select(kEs);
    Replace(Field(field), typed);
    QCOMPARE(Field(field)->text(), typed);

    const QString shown = Part<QLabel>(*form_, faultLabel.toLatin1())->text();
    QVERIFY2(shown.contains(fault), qPrintable(shown));
    QVERIFY2(Field(field)->accessibleDescription().contains(fault), qPrintable(Field(field)->accessibleDescription()));
    QVERIFY(!Button("btnOK")->isEnabled());
    const QString marked = (field == "txtTick" ? QString("ES")
                            : typed.isEmpty()  ? QString("(no name)")
                                               : typed) +
                           " \u00B7 to be mended";
    QCOMPARE(ListTexts(*form_).at(kEs), marked);
    // Enter, which presses OK where it can, leaves the dialog up.
    QTest::keyClick(Field(field), Qt::Key_Return);
    QVERIFY(form_->isVisible());

    // Elsewhere in the list the fault is still marked, and OK still held.
    Select(kUsdJpy);
    QCOMPARE(Part<QLabel>(*form_, faultLabel.toLatin1())->text(), QString());
    QVERIFY(!Button("btnOK")->isEnabled());
    QCOMPARE(ListTexts(*form_).at(kEs), marked);

    Select(kEs);
    Replace(Field(field), mended);
    QCOMPARE(Part<QLabel>(*form_, "lblNameFault")->text(), QString());
    QCOMPARE(Part<QLabel>(*form_, "lblTickFault")->text(), QString());
    QCOMPARE(Field(field)->accessibleDescription(), QString());
    QCOMPARE(ListTexts(*form_).at(kEs), listed);
    QVERIFY(Button("btnOK")->isEnabled());
  }

  // A duplicate is a fault of both entries, mended by renaming either.
  void aDuplicateNameIsMendedAtEitherEntry() {
    Select(kEs);
    Replace(Field("txtName"), "CL");
    QCOMPARE(ListTexts(*form_).at(4), QString("CL \u00B7 to be mended"));
    Select(4);
    QCOMPARE(Part<QLabel>(*form_, "lblNameFault")->text(), QString("There is already an instrument named 'CL'."));
    Replace(Field("txtName"), "Crude");
    QCOMPARE(ListTexts(*form_).mid(kEs, 2), QStringList({"CL \u00B7 tick 0.25", "Crude \u00B7 tick 0.01"}));
    QVERIFY(Button("btnOK")->isEnabled());
  }

  // However long the text, a fault's sentence fits its label: each word on
  // a line, and every line inside it.
  void faultsFitTheirLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a long run of wide letters") << "txtName" << QString(300, 'W');
    QTest::newRow("long words") << "txtName" << QString("WWWWWWWWWW ").repeated(40);
    QTest::newRow("wide characters") << "txtName" << QString(100, QChar(0x6F22));
    QTest::newRow("a long tick") << "txtTick" << QString("0.") + QString(300, '9');
    QTest::newRow("a long word for a tick") << "txtTick" << QString(300, 'M');
    QTest::newRow("wide words for a tick") << "txtTick" << QString("MMMMMMMMM ").repeated(40);
  }

  void faultsFitTheirLabels() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    Select(kEs);
    Replace(Field(field), typed);
    const auto* label = Part<QLabel>(*form_, field == "txtName" ? "lblNameFault" : "lblTickFault");
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->textFormat(), Qt::PlainText);  // a name such as "<b>" is shown as typed
    const QFontMetrics metrics(label->font());
    for (const QString& word : label->text().split(' ', Qt::SkipEmptyParts))
      QVERIFY2(metrics.horizontalAdvance(word) <= label->width(), qPrintable(word));
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
  }

  // The layout gives every control its room, and keeps it: the dialog is
  // the same size with long faults shown as without.
  void theLayoutHoldsWhateverTheFaults() {
    const QSize size = form_->size();
    QVERIFY2(Misplaced(*form_).isEmpty(), qPrintable(Misplaced(*form_)));
    Select(kEs);
    Replace(Field("txtName"), QString("WWWWWWWWWW ").repeated(40));
    Replace(Field("txtTick"), QString("MMMMMMMMM ").repeated(40));
    QVERIFY(!Part<QLabel>(*form_, "lblNameFault")->text().isEmpty());
    QVERIFY(!Part<QLabel>(*form_, "lblTickFault")->text().isEmpty());
    form_->layout()->activate();
    QCOMPARE(form_->size(), size);
    QVERIFY2(Misplaced(*form_).isEmpty(), qPrintable(Misplaced(*form_)));
  }

  // Standard can be neither renamed, changed, removed nor moved, and stays
  // first whatever the list given holds.
  void standardIsLocked() {
    for (const char* part :
         {"txtName", "optDecimals", "optTick", "spnDecimals", "txtTick", "btnRemove", "btnMoveUp", "btnMoveDown"})
      QVERIFY2(!Part(*form_, part)->isEnabled(), part);
    QCOMPARE(Field("txtName")->text(), QString("Standard"));
    QCOMPARE(Part<QSpinBox>(*form_, "spnDecimals")->value(), 2);
    Select(kEurUsd);
    QVERIFY2(!Button("btnMoveUp")->isEnabled(), "nothing goes above Standard");
    QVERIFY(Button("btnMoveDown")->isEnabled());

    // Given out of place, with another precision, or twice: shown once, first.
    QVERIFY(Open({{"ES", Tick("0.25")}, {"Standard", TDecimals{4}}, {"Standard", Tick("1")}}, '.'));
    QCOMPARE(ListTexts(*form_), QStringList({"Standard \u00B7 2 decimals", "ES \u00B7 tick 0.25"}));
    QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    QVERIFY(form_->Result().has_value());
    QCOMPARE(Listed(*form_->Result()), QString("Standard \u00B7 2 decimals | ES \u00B7 tick 0.25"));
  }

  void addRemoveAndMove() {
    Select(kEurUsd);
    QTest::mouseClick(Button("btnAdd"), Qt::LeftButton);
    // Below the selected one, selected, its name ready to be typed over.
    QCOMPARE(Part<QListWidget>(*form_, "lstInstruments")->currentRow(), 2);
    QCOMPARE(QApplication::focusWidget(), Field("txtName"));
    QCOMPARE(Field("txtName")->selectedText(), QString("New instrument"));
    QTest::keyClicks(Field("txtName"), "Gold");
    Part<QSpinBox>(*form_, "spnDecimals")->setFocus();
    QTest::keyClick(Part(*form_, "spnDecimals"), Qt::Key_Up);
    QCOMPARE(ListTexts(*form_).at(2), QString("Gold \u00B7 3 decimals"));

    // A second one gets a name of its own.
    QTest::mouseClick(Button("btnAdd"), Qt::LeftButton);
    QCOMPARE(Field("txtName")->text(), QString("New instrument"));
    QTest::mouseClick(Button("btnAdd"), Qt::LeftButton);
    QCOMPARE(Field("txtName")->text(), QString("New instrument 2"));
    QVERIFY(Button("btnOK")->isEnabled());

    // Removing selects the one that took its place, or the last.
    Select(3);
    QTest::mouseClick(Button("btnRemove"), Qt::LeftButton);
    QCOMPARE(Field("txtName")->text(), QString("New instrument 2"));
    QTest::mouseClick(Button("btnRemove"), Qt::LeftButton);
    QCOMPARE(Field("txtName")->text(), QString("USD/JPY"));
    Select(6);
    QTest::mouseClick(Button("btnRemove"), Qt::LeftButton);
    QCOMPARE(Field("txtName")->text(), QString("CL"));

    // Moving takes the selection along, and stops at Standard and at the end.
    Select(2);
    QTest::mouseClick(Button("btnMoveUp"), Qt::LeftButton);
    QCOMPARE(Part<QListWidget>(*form_, "lstInstruments")->currentRow(), 1);
    QCOMPARE(Field("txtName")->text(), QString("Gold"));
    QVERIFY(!Button("btnMoveUp")->isEnabled());
    Select(4);
    QTest::mouseClick(Button("btnMoveDown"), Qt::LeftButton);
    QCOMPARE(Field("txtName")->text(), QString("ES"));
    QVERIFY(!Button("btnMoveDown")->isEnabled());

    QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->Result().has_value());
    QCOMPARE(Listed(*form_->Result()), QString("Standard \u00B7 2 decimals | Gold \u00B7 3 decimals | EUR/USD \u00B7 5 "
                                               "decimals | USD/JPY \u00B7 3 decimals | CL \u00B7 tick 0.01 | ES \u00B7 "
                                               "tick 0.25"));
  }

  // Moving with the keyboard: the focus stays on a button that can move it
  // further.
  void theFocusStaysOnAMoveButtonThatCanMove() {
    Select(4);
    Button("btnMoveUp")->setFocus();
    QTest::keyClick(Button("btnMoveUp"), Qt::Key_Space);
    QTest::keyClick(Button("btnMoveUp"), Qt::Key_Space);
    QTest::keyClick(Button("btnMoveUp"), Qt::Key_Space);
    QCOMPARE(ListTexts(*form_).at(1), QString("CL \u00B7 tick 0.01"));
    QCOMPARE(QApplication::focusWidget(), Button("btnMoveDown"));
    QTest::keyClick(Button("btnMoveDown"), Qt::Key_Space);
    QCOMPARE(ListTexts(*form_).at(2), QString("CL \u00B7 tick 0.01"));
  }

  void addStopsAtTheLimit() {
    std::vector<TInstrument> many{system::StandardInstrument()};
    for (std::size_t i = 1; i < system::kMaxInstruments; ++i)
      many.push_back({"I" + std::to_string(i), TDecimals{static_cast<int>(i % 10)}});
    QVERIFY(Open(many, '.'));
    QVERIFY(Button("btnAdd")->isEnabled());
    QTest::mouseClick(Button("btnAdd"), Qt::LeftButton);
    QCOMPARE(Part<QListWidget>(*form_, "lstInstruments")->count(), static_cast<int>(system::kMaxInstruments) + 1);
    QVERIFY(!Button("btnAdd")->isEnabled());
    QTest::mouseClick(Button("btnRemove"), Qt::LeftButton);
    QVERIFY(Button("btnAdd")->isEnabled());
  }

  // Choosing a tick where there was none starts it at one unit of the last
  // decimal; going back to decimals keeps their count, and the tick typed.
  void switchingBetweenDecimalsAndATick() {
    Select(kEurUsd);
    QTest::mouseClick(Part(*form_, "optTick"), Qt::LeftButton);
    QCOMPARE(Field("txtTick")->text(), QString("0.00001"));
    QVERIFY(Field("txtTick")->isEnabled());
    QVERIFY(!Part(*form_, "spnDecimals")->isEnabled());
    QCOMPARE(ListTexts(*form_).at(kEurUsd), QString("EUR/USD \u00B7 tick 0.00001"));
    Replace(Field("txtTick"), "0.00005");
    QTest::mouseClick(Part(*form_, "optDecimals"), Qt::LeftButton);
    QCOMPARE(ListTexts(*form_).at(kEurUsd), QString("EUR/USD \u00B7 5 decimals"));
    QTest::mouseClick(Part(*form_, "optTick"), Qt::LeftButton);
    QCOMPARE(Field("txtTick")->text(), QString("0.00005"));

    // A tick left faulty holds OK back only while it is the precision.
    Replace(Field("txtTick"), "x");
    QVERIFY(!Button("btnOK")->isEnabled());
    QTest::mouseClick(Part(*form_, "optDecimals"), Qt::LeftButton);
    QVERIFY(Button("btnOK")->isEnabled());
    QCOMPARE(Part<QLabel>(*form_, "lblTickFault")->text(), QString());
  }

  void everyMnemonicReachesItsControl_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reached");  // focused, or clicked for a push button
    QTest::newRow("Instruments") << int(Qt::Key_I) << "lstInstruments";
    QTest::newRow("Add") << int(Qt::Key_A) << "btnAdd";
    QTest::newRow("Remove") << int(Qt::Key_R) << "btnRemove";
    QTest::newRow("Move Up") << int(Qt::Key_U) << "btnMoveUp";
    QTest::newRow("Move Down") << int(Qt::Key_D) << "btnMoveDown";
    QTest::newRow("Name") << int(Qt::Key_N) << "txtName";
    QTest::newRow("Decimals") << int(Qt::Key_E) << "optDecimals";
    QTest::newRow("Tick") << int(Qt::Key_T) << "optTick";
  }

  void everyMnemonicReachesItsControl() {
    QFETCH(int, key);
    QFETCH(QString, reached);
    Select(kEs);  // every control usable
    Part<QListWidget>(*form_, "lstInstruments")->setFocus();
    if (reached == "lstInstruments") Button("btnOK")->setFocus();
    bool clicked = false;
    if (auto* button = form_->findChild<QPushButton*>(reached))
      connect(button, &QPushButton::clicked, form_.get(), [&clicked] { clicked = true; });
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::AltModifier);
    if (form_->findChild<QPushButton*>(reached) != nullptr) QVERIFY(clicked);
    else QCOMPARE(QApplication::focusWidget()->objectName(), reached);
  }

  // No two controls share a letter; every control the focus reaches has a
  // name a screen reader can say; Tab goes through them in the layout's
  // order.
  void keyboardAndScreenReaders() {
    std::set<QChar> letters;
    for (QAbstractButton* button : form_->findChildren<QAbstractButton*>())
      if (const QChar letter = Mnemonic(button->text()); !letter.isNull())
        QVERIFY2(letters.insert(letter).second, qPrintable(button->text()));
    for (QLabel* label : form_->findChildren<QLabel*>())
      if (const QChar letter = Mnemonic(label->text()); !letter.isNull())
        QVERIFY2(letters.insert(letter).second, qPrintable(label->text()));
    QCOMPARE(letters.size(), std::size_t{8});

    Select(kEurUsd);
    Part(*form_, "lstInstruments")->setFocus();
    QStringList order;
    for (int i = 0; i < 11; ++i) {
      QWidget* focus = QApplication::focusWidget();
      order << focus->objectName();
      const QString said =
          focus->accessibleName().isEmpty() ? focus->property("text").toString() : focus->accessibleName();
      QVERIFY2(!said.isEmpty(), qPrintable(focus->objectName()));
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Tab skips the unchecked option and the tick field, which is off.
    QCOMPARE(order, QStringList({"lstInstruments", "btnAdd", "btnRemove", "btnMoveDown", "txtName", "optDecimals",
                                 "spnDecimals", "btnOK", "btnCancel", "lstInstruments", "btnAdd"}));
  }

  // Through the entry point, as the main window opens it.
  void okGivesTheEditedList() {
    form_.reset();
    const std::vector<TInstrument> given = DefaultInstruments();
    ModalHandler handler;
    handler.OnNext([](QWidget* modal) {
      auto* name = modal->findChild<QLineEdit*>("txtName");
      auto* list = modal->findChild<QListWidget*>("lstInstruments");
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Down);  // EUR/USD
      Replace(name, "EUR/USD spot");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const auto edited = EditInstruments(nullptr, given, '.');
    QVERIFY(handler.Handled());
    QVERIFY(edited.has_value());
    std::vector<TInstrument> expected = given;
    expected[kEurUsd].Name = "EUR/USD spot";
    QCOMPARE(Listed(*edited), Listed(expected));
  }

  void cancelGivesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("the close box") << "close box";
  }

  void cancelGivesNothing() {
    QFETCH(QString, how);
    form_.reset();
    ModalHandler handler;
    handler.OnNext([how](QWidget* modal) {
      QTest::mouseClick(modal->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
      Replace(modal->findChild<QLineEdit*>("txtName"), "Gold");
      if (how == "Cancel") QTest::mouseClick(modal->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
      else if (how == "Esc") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      else modal->close();
    });
    const auto edited = EditInstruments(nullptr, DefaultInstruments(), '.');
    QVERIFY(handler.Handled());
    QVERIFY(!edited.has_value());
  }

 private:
  bool Open(const std::vector<TInstrument>& instruments, char separator) {
    form_.reset();
    form_ = std::make_unique<TInstrumentEditorF>(nullptr, instruments, separator);
    form_->show();
    form_->activateWindow();
    // The application's active window, which shortcuts go by: under wine
    // isActiveWindow() can say yes before it is.
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }, 10000);
  }

  QLineEdit* Field(const QString& name) { return Part<QLineEdit>(*form_, name.toLatin1()); }
  QPushButton* Button(const char* name) { return Part<QPushButton>(*form_, name); }
  // As a click on its row does.
  void Select(int row) { Part<QListWidget>(*form_, "lstInstruments")->setCurrentRow(row); }

  std::unique_ptr<TInstrumentEditorF> form_;
  uitest::ModalWatchdog watchdog_;
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::platform::ApplyStandardLook(app);
  octaro::InstrumentEditorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "instrument_editor_test.moc"
