// The Level Sets editor, driven offscreen as a user drives it: the built-in
// sets shown and locked, faults shown at their fields in the engine's words
// and holding OK back, the ratio buttons, and what OK and Cancel give back.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

#include "platform/application.h"
#include "platform/font.h"
#include "system/own_sets.h"
#include "tests/support/test_display.h"
#include "tests/ui/modal.h"
#include "ui/editor_text.h"
#include "ui/set_editor.h"

namespace octaro {
namespace {

// The built-in sets' rows come first; the user's own follow.
constexpr int kRetracements = 1;
constexpr int kFirstOwn = 3;

const std::vector<system::TOwnSet> kOwn{
    {{"Scalp", {{"0.5", "Mid"}, {"-0.25", ""}}}, "scalp"},
    {{"Wide", {{"2", ""}}}, "wide"},
};

template <typename W = QWidget>
W* Part(QWidget& form, const char* name) {
  W* widget = form.findChild<W*>(name);
  if (widget == nullptr) qFatal("no %s in the Level Sets dialog", name);
  return widget;
}

QStringList ListTexts(QWidget& form, const char* list) {
  QStringList texts;
  const auto* widget = Part<QListWidget>(form, list);
  for (int row = 0; row < widget->count(); ++row) texts << widget->item(row)->text();
  return texts;
}

// Replaces a field's text as a user does: all of it selected, then deleted
// or pasted over.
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

// The sentence the engine's message makes, for the text the editor reads.
QString RatioFaultSentence(const QString& text, char separator) {
  return FaultSentence(ParseRatio(text.toStdString(), separator).Message("the ratio"));
}

}  // namespace

class SetEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with two sets of the user's in a dialog just made,
  // shown and active, the first of them selected, "." the separator.
  void init() { QVERIFY(Open(kOwn, '.')); }

  void cleanup() {
    form_.reset();
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
  }

  void showsEverySetTheBuiltInOnesLocked() {
    QCOMPARE(form_->windowTitle(), QString("Level Sets"));
    QCOMPARE(ListTexts(*form_, "lstSets"),
             (QStringList{"Standard", "Fibonacci retracements", "Fibonacci extensions", "Scalp", "Wide"}));
    QCOMPARE(Part<QListWidget>(*form_, "lstSets")->currentRow(), kFirstOwn);
    QCOMPARE(Field("txtName")->text(), QString("Scalp"));
    QCOMPARE(ListTexts(*form_, "lstRatios"), (QStringList{"Mid \u00B7 0.5", "-25% \u00B7 -0.25"}));
    QCOMPARE(Field("txtRatio")->text(), QString("0.5"));
    QCOMPARE(Field("txtCaption")->text(), QString("Mid"));
    for (const char* name : {"txtName", "txtRatio", "txtCaption"}) QVERIFY2(Field(name)->isEnabled(), name);
    for (const char* name : {"btnRemove", "btnAddRatio", "btnRemoveRatio", "btnMoveDown", "btnOK"})
      QVERIFY2(Button(name)->isEnabled(), name);
    QVERIFY(!Button("btnMoveUp")->isEnabled());

    SelectSet(kRetracements);
    QCOMPARE(ListTexts(*form_, "lstRatios"),
             (QStringList{"0% \u00B7 0", "23.6% \u00B7 0.236", "38.2% \u00B7 0.382", "50% \u00B7 0.5",
                          "61.8% \u00B7 0.618", "78.6% \u00B7 0.786", "100% \u00B7 1"}));
    for (const char* name : {"txtName", "txtRatio", "txtCaption"}) QVERIFY2(!Field(name)->isEnabled(), name);
    for (const char* name : {"btnRemove", "btnAddRatio", "btnRemoveRatio", "btnMoveUp", "btnMoveDown"})
      QVERIFY2(!Button(name)->isEnabled(), name);
    QVERIFY(Button("btnAdd")->isEnabled());

    // Every control its own letter.
    QSet<QString> letters;
    int count = 0;
    for (const QAbstractButton* button : form_->findChildren<QAbstractButton*>())
      if (const QKeySequence key = QKeySequence::mnemonic(button->text()); !key.isEmpty()) {
        letters << key.toString();
        ++count;
      }
    for (const QLabel* label : form_->findChildren<QLabel*>())
      if (const QKeySequence key = QKeySequence::mnemonic(label->text()); !key.isEmpty()) {
        letters << key.toString();
        ++count;
      }
    QCOMPARE(letters.size(), count);
  }

  // Each fault in the words of the rule it breaks, at its field, in the
  // list, and OK held back until it is mended. The separator is ",".
  void faultsShowAtTheirFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("mended");
    const auto ratio = [](const QString& text) { return RatioFaultSentence(text, ','); };
    QTest::newRow("not a number") << "txtRatio"
                                  << "abc" << ratio("abc") << "0,618";
    QTest::newRow("the other separator") << "txtRatio"
                                         << "0.618" << ratio("0.618") << "0,618";
    QTest::newRow("no ratio") << "txtRatio"
                              << "" << ratio("") << "1";
    QTest::newRow("19 significant digits")
        << "txtRatio"
        << "1,234567890123456789" << ratio("1,234567890123456789") << "1,23456789012345678";
    QTest::newRow("beyond 1000") << "txtRatio"
                                 << "1000,5" << ratio("1000,5") << "-1000";
    QTest::newRow("a caption with a blank before it")
        << "txtCaption"
        << " Golden" << FaultSentence(system::CaptionFault(" Golden")) << "Golden pocket";
    QTest::newRow("a caption too long") << "txtCaption" << QString(65, 'x')
                                        << FaultSentence(system::CaptionFault(std::string(65, 'x'))) << "";
    QTest::newRow("a built-in set's name")
        << "txtName"
        << "Fibonacci retracements" << FaultSentence(system::LevelSetNameFault("Fibonacci retracements", {"Wide"}))
        << "Retracements";
    QTest::newRow("another set's name") << "txtName"
                                        << "Wide" << FaultSentence(system::LevelSetNameFault("Wide", {"Wide"}))
                                        << "Wide 2";
    QTest::newRow("no name") << "txtName"
                             << "" << FaultSentence(system::LevelSetNameFault("", {"Wide"})) << "S";
  }

  void faultsShowAtTheirFields() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, fault);
    QFETCH(QString, mended);
    QVERIFY(!fault.isEmpty());
    QVERIFY(Open(kOwn, ','));
    const QString label = "lbl" + field.mid(3) + "Fault";
    Replace(Field(qPrintable(field)), typed);
    QCOMPARE(Field(qPrintable(field))->text(), typed);
    // At the field whole, or shortened around an ellipsis where a word is
    // wider than the label; a screen reader has it whole.
    const QString shown = Part<QLabel>(*form_, label.toLatin1())->text();
    QVERIFY2(shown == fault ||
                 (shown.contains(QChar(0x2026)) && shown.startsWith(fault.left(12)) && shown.endsWith(fault.right(12))),
             qPrintable(shown));
    QCOMPARE(Field(qPrintable(field))->accessibleDescription(), fault);
    QVERIFY(!Button("btnOK")->isEnabled());
    QVERIFY2(ListTexts(*form_, "lstSets")[kFirstOwn].endsWith("\u00B7 to be mended"),
             qPrintable(ListTexts(*form_, "lstSets")[kFirstOwn]));

    // Another set selected: the list still says which needs mending, and
    // the fault is back at its field on the way back.
    SelectSet(kFirstOwn + 1);
    QVERIFY(!Button("btnOK")->isEnabled());
    SelectSet(kFirstOwn);
    QCOMPARE(Part<QLabel>(*form_, label.toLatin1())->text(), shown);

    Replace(Field(qPrintable(field)), mended);
    QCOMPARE(Part<QLabel>(*form_, label.toLatin1())->text(), QString());
    QVERIFY(Button("btnOK")->isEnabled());
  }

  // From one ratio to 64: Remove Ratio and Add Ratio stop where the count
  // would be refused; a new ratio is empty and holds OK back until typed.
  void theRatioButtons() {
    SelectSet(kFirstOwn + 1);  // "Wide", one ratio
    QVERIFY(!Button("btnRemoveRatio")->isEnabled());
    QVERIFY(Button("btnAddRatio")->isEnabled());
    QTest::mouseClick(Button("btnAddRatio"), Qt::LeftButton);
    QCOMPARE(Part<QListWidget>(*form_, "lstRatios")->currentRow(), 1);
    QCOMPARE(Field("txtRatio")->text(), QString());
    QVERIFY(Field("txtRatio")->hasFocus());
    QVERIFY(!Button("btnOK")->isEnabled());
    QTest::keyClicks(Field("txtRatio"), "3");
    QVERIFY(Button("btnOK")->isEnabled());
    QVERIFY(Button("btnRemoveRatio")->isEnabled());

    // Move Up, and Move Down back.
    QTest::mouseClick(Button("btnMoveUp"), Qt::LeftButton);
    QCOMPARE(ListTexts(*form_, "lstRatios"), (QStringList{"300% \u00B7 3", "200% \u00B7 2"}));
    QVERIFY(!Button("btnMoveUp")->isEnabled());
    QTest::mouseClick(Button("btnMoveDown"), Qt::LeftButton);
    QCOMPARE(ListTexts(*form_, "lstRatios"), (QStringList{"200% \u00B7 2", "300% \u00B7 3"}));

    while (Button("btnAddRatio")->isEnabled()) {
      QTest::mouseClick(Button("btnAddRatio"), Qt::LeftButton);
      QTest::keyClicks(Field("txtRatio"), "1");
    }
    QCOMPARE(Part<QListWidget>(*form_, "lstRatios")->count(), static_cast<int>(kMaxRatios));
    QVERIFY(Button("btnOK")->isEnabled());
    while (Button("btnRemoveRatio")->isEnabled()) QTest::mouseClick(Button("btnRemoveRatio"), Qt::LeftButton);
    QCOMPARE(Part<QListWidget>(*form_, "lstRatios")->count(), 1);
  }

  // OK gives the user's sets as edited, ratios with ".", each kept one with
  // its id and a new one (a copy too) with none; Cancel gives nothing,
  // whatever was changed.
  void okGivesTheSetsAndCancelNothing() {
    QVERIFY(Open(kOwn, ','));
    SelectSet(kRetracements);
    QTest::mouseClick(Button("btnAdd"), Qt::LeftButton);  // a copy of the retracements
    QCOMPARE(Field("txtName")->text(), QString("New set"));
    QVERIFY(Field("txtName")->hasFocus());
    QTest::keyClicks(Field("txtName"), "Deep");
    Part<QListWidget>(*form_, "lstRatios")->setCurrentRow(5);
    Replace(Field("txtRatio"), "0,886");
    Replace(Field("txtCaption"), "Deep");
    SelectSet(kFirstOwn);
    QTest::mouseClick(Button("btnRemove"), Qt::LeftButton);
    QCOMPARE(ListTexts(*form_, "lstSets"),
             (QStringList{"Standard", "Fibonacci retracements", "Fibonacci extensions", "Wide", "Deep"}));
    QTest::mouseClick(Button("btnOK"), Qt::LeftButton);
    QVERIFY(form_->Result().has_value());
    TLevelSet deep = BuiltInLevelSets()[kRetracements];
    deep.Name = "Deep";
    deep.Ratios[5] = {"0.886", "Deep"};
    QVERIFY(*form_->Result() == (std::vector<system::TOwnSet>{kOwn[1], {deep}}));

    QVERIFY(Open(kOwn, '.'));
    QTest::mouseClick(Button("btnRemove"), Qt::LeftButton);
    Replace(Field("txtRatio"), "5");
    QTest::mouseClick(Button("btnCancel"), Qt::LeftButton);
    QVERIFY(!form_->Result().has_value());
    QVERIFY(!form_->isVisible());
  }

  // Sets the settings file could not hold are refused before OK, with the
  // reason beside it, and OK waits until they fit.
  void setsTheFileCannotHoldHoldOKBack() {
    QVERIFY(Open(kOwn, '.', [](const std::vector<system::TOwnSet>& sets) {
      std::size_t ratios = 0;
      for (const system::TOwnSet& set : sets) ratios += set.Set.Ratios.size();
      return ratios > 3 ? std::string(
                              "the settings would take 2000000 bytes, more than the 1 MiB the settings "
                              "file may hold")
                        : std::string();
    }));
    QLabel* fault = Part<QLabel>(*form_, "lblSaveFault");
    QCOMPARE(fault->text(), QString());
    QVERIFY(Button("btnOK")->isEnabled());
    QTest::mouseClick(Button("btnAddRatio"), Qt::LeftButton);
    QVERIFY(!Button("btnOK")->isEnabled());  // an empty ratio is a fault of its own
    QCOMPARE(fault->text(), QString());
    Replace(Field("txtRatio"), "0.75");
    const QString said = "The settings would take 2000000 bytes, more than the 1 MiB the settings file may hold.";
    QVERIFY(!Button("btnOK")->isEnabled());
    QCOMPARE(Button("btnOK")->accessibleDescription(), said);
    QVERIFY2(fault->isVisible() && said.startsWith(fault->text().chopped(1)), qPrintable(fault->text()));
    QTest::keyClick(form_.get(), Qt::Key_Return);  // OK, by its key
    QVERIFY(form_->isVisible() && !form_->Result().has_value());
    QTest::mouseClick(Button("btnRemoveRatio"), Qt::LeftButton);
    QCOMPARE(fault->text(), QString());
    QVERIFY(Button("btnOK")->isEnabled());
  }

 private:
  bool Open(const std::vector<system::TOwnSet>& own, char separator, TLevelSetsFault saveFault = {}) {
    form_.reset();
    form_ = std::make_unique<TSetEditorF>(nullptr, own, separator, std::move(saveFault));
    form_->show();
    form_->activateWindow();
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }, 10000);
  }

  QLineEdit* Field(const char* name) { return Part<QLineEdit>(*form_, name); }
  QPushButton* Button(const char* name) { return Part<QPushButton>(*form_, name); }
  // As a click on its row does.
  void SelectSet(int row) { Part<QListWidget>(*form_, "lstSets")->setCurrentRow(row); }

  std::unique_ptr<TSetEditorF> form_;
  uitest::ModalWatchdog watchdog_;
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::platform::ApplyStandardLook(app);
  octaro::SetEditorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "set_editor_test.moc"
