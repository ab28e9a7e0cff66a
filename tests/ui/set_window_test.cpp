// The level set window beside the main window: opened from the Options
// menu, it follows Calculate, the instrument and the set picked, copies its
// rows, draws them, is kept open (with its set) for the next run, takes the
// sets the editor gives, and leaves the main window as it is.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/startup.h"
#include "calc/price_text.h"
#include "calc/ratios.h"
#include "calc/set_calculation.h"
#include "platform/edit.h"
#include "system/own_sets.h"
#include "system/pivot_sets.h"
#include "system/save_file.h"
#include "system/settings_file.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/command_output.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"
#include "ui/level_chart.h"

namespace octaro {
namespace {

using test::Contents;

using uitest::Main;
using uitest::ModalHandler;
using uitest::TypeInto;

QWidget* Tool() { return Main<QWidget>("LevelSetF"); }

template <typename W>
W* ToolPart(const char* name) {
  W* widget = Tool()->findChild<W*>(name);
  if (widget == nullptr) qFatal("no %s in the level set window", name);
  return widget;
}

QTableWidget* Table() { return ToolPart<QTableWidget>("tblLevels"); }
QComboBox* Sets() { return ToolPart<QComboBox>("cboSet"); }
QAction* ShowLevelSet() { return Main<QAction>("ShowLevelSet1"); }

// Each row as "caption | ratio | level".
QStringList Rows() {
  QStringList rows;
  for (int row = 0; row < Table()->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < Table()->columnCount(); ++column) cells << Table()->item(row, column)->text();
    rows << cells.join(" | ");
  }
  return rows;
}

QStringList Results() {
  QStringList texts;
  for (const char* name : uitest::kResultFields) texts << Main<platform::TEdit>(name)->Text();
  return texts;
}

// The rows the engine gives for the same inputs, in the arithmetic the
// window's rule gives (the classic one for Standard's fourteen levels):
// each ratio's caption and text, and its level written by the precision.
QStringList Expected(const std::string& set, const TRangeInput& input, const TPrecision& precision,
                     bool standardInstrument = true, const std::vector<system::TOwnSet>& own = {}) {
  const TLevelSet* found = system::FindLevelSet(set, own);
  if (found == nullptr) return {"no set " + QString::fromStdString(set)};
  const TPreparedSet prepared(*found);
  const TArithmetic arithmetic = ArithmeticFor(precision, standardInstrument && prepared.IsStandard());
  TResultTexts texts;
  CalculateSetTexts(input, prepared, precision, arithmetic, '.', texts);
  QStringList rows;
  for (std::size_t i = 0; i < found->Ratios.size(); ++i)
    rows << QString::fromStdString(RatioCaption(found->Ratios[i], '.') + " | " +
                                   RatioText(found->Ratios[i], arithmetic, '.') + " | " + std::string(texts[i + 1]));
  return rows;
}

// As a user picks it from the Options menu.
void PickInstrument(const QString& name) {
  for (QAction* item : Main<QMenu>("Options1")->actions())
    if (item->text() == name) return item->trigger();
  QFAIL(qPrintable("no instrument " + name + " in the menu"));
}

// As a user picks it from the list, by the keyboard, which passes over the
// separator.
void PickSet(const QString& name) {
  const int index = Sets()->findText(name);
  QVERIFY2(index >= 0, qPrintable(name));
  Sets()->setFocus();
  QTest::keyClick(Sets(), Qt::Key_Home);
  for (int i = 0; i < index && Sets()->currentText() != name; ++i) QTest::keyClick(Sets(), Qt::Key_Down);
  QCOMPARE(Sets()->currentText(), name);
}

// The list's entries, its separator as "--".
QStringList Entries() {
  QStringList entries;
  for (int i = 0; i < Sets()->count(); ++i)
    entries << (Sets()->itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator" ? "--"
                                                                                             : Sets()->itemText(i));
  return entries;
}

// The sets: the entries before the separator.
qsizetype SetCount() { return Entries().indexOf("--"); }

// As a user types into a field of the level set window: the whole replaced.
void TypeIntoTool(const char* field, const QString& text) {
  auto* edit = ToolPart<QLineEdit>(field);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Each row of pivot points as "name | level | tooltip" (the formula).
QStringList PivotRows() {
  QStringList rows;
  for (int row = 0; row < Table()->rowCount(); ++row)
    rows << Table()->item(row, 0)->text() + " | " + Table()->item(row, 2)->text() + " | " +
                Table()->item(row, 2)->toolTip();
  return rows;
}

// The same rows as the command writes them as JSON for the same session.
QStringList CommandPivotRows(const QStringList& arguments) {
  const QByteArray output = uitest::CommandOutput(arguments + QStringList{"--format", "json", "--separator", "."});
  QStringList rows;
  for (const QJsonValue level : QJsonDocument::fromJson(output).object()["levels"].toArray())
    rows << level["name"].toString() + " | " + level["value"].toString() + " | " + level["formula"].toString();
  return rows;
}

void Calculate(const QString& high, const QString& low) {
  TypeInto("txtHigh", high);
  TypeInto("txtLow", low);
  QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
}

QString SettingsFile() { return QString::fromStdU16String(system::SettingsFilePath().u16string()); }

}  // namespace

class LevelSetWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(localeDir_.isValid());
    QVERIFY(uitest::UseLocaleFile(localeDir_.filePath("locale"), "LANG=C\n"));
  }

  // Each test starts with windows not made yet, an empty clipboard and a
  // settings folder of its own with nothing in it.
  void init() {
    QGuiApplication::clipboard()->clear();
    settings_ = std::make_unique<QTemporaryDir>();
    QVERIFY(settings_->isValid());
    test::UseSettingsFolder(settings_->path());
  }

  void cleanup() {
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
    DestroyForms();
  }

  // The Options menu's items after the instruments', each with a letter of
  // its own; the window opens beside the main window, which stays active.
  void theOptionsMenuOpensTheWindow() {
    QVERIFY(uitest::OpenMainWindow());
    QStringList tail;
    const QList<QAction*> items = Main<QMenu>("Options1")->actions();
    for (qsizetype i = items.size() - 4; i < items.size(); ++i) tail << items[i]->text();
    QCOMPARE(tail, (QStringList{"&Instruments...", "", "Level &Sets...", "Show &Level Set"}));
    QSet<QString> letters;
    for (const QAction* item : items)
      if (const QKeySequence key = QKeySequence::mnemonic(item->text()); !key.isEmpty()) letters << key.toString();
    QCOMPARE(letters.size(), 3);
    QVERIFY(ShowLevelSet()->isCheckable());
    QVERIFY(!ShowLevelSet()->isChecked());
    QVERIFY(!uitest::LevelSetWindowShown());

    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QVERIFY(Tool()->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(Tool()->windowTitle(), QString("Level Set"));
    // Beside the main window where the screen has room on a side, and on
    // the screen in any case.
    const QRect main = CaPr01F->frameGeometry();
    const QRect tool = Tool()->frameGeometry();
    const QRect room = Tool()->screen()->availableGeometry();
    QVERIFY(room.contains(tool));
    if (room.right() - main.right() > tool.width() + 8 || main.left() - room.left() > tool.width() + 8) {
      QVERIFY2(!tool.intersects(main), "the window is not beside the main window");
      QCOMPARE(tool.top(), main.top());
    }
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen:configfile"))
      QVERIFY2(tool.left() > main.right(), "on a wide screen the window goes on the right");
    QTRY_VERIFY(CaPr01F->isActiveWindow());
    QCOMPARE(Sets()->currentText(), QString("Standard"));
    QCOMPARE(SetCount(), 3);
    QCOMPARE(Table()->rowCount(), 0);  // nothing calculated yet
    QVERIFY(!ToolPart<QPushButton>("btnCopyAll")->isEnabled());

    ShowLevelSet()->trigger();
    QVERIFY(!uitest::LevelSetWindowShown());
  }

  // Every Calculate, instrument and set shows the set's levels for the
  // last calculation that succeeded, as the engine writes them.
  void theWindowFollowsCalculateTheInstrumentAndTheSet() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    TRangeInput input{"120", "100", "100", TDirection::Bull};

    // Standard with Round Prices: whole numbers, the main window's fields.
    Calculate("120", "100");
    QCOMPARE(Rows(), Expected("Standard", input, TDecimals{0}));
    for (int row = 0; row < Table()->rowCount(); ++row) QCOMPARE(Table()->item(row, 2)->text(), Results()[row + 1]);
    const QImage standard = ToolPart<QWidget>("chrLevels")->grab().toImage();

    // Another instrument has a range of its own: none yet.
    PickInstrument("EUR/USD");
    QCOMPARE(Table()->rowCount(), 0);
    Calculate("120", "100");
    QCOMPARE(Rows(), Expected("Standard", input, TDecimals{5}, false));
    PickSet("Fibonacci retracements");
    QCOMPARE(Rows(), Expected("Fibonacci retracements", input, TDecimals{5}, false));
    // A rally retraced: 120 - 20 x 0.618, by hand, and the window says so.
    QCOMPARE(Rows()[4], QString("61.8% | 0.618 | 107.64000"));
    QCOMPARE(ToolPart<QLabel>("lblMeasure")->text(), QString("Retracement of 100 \u2192 120 \u00B7 decimal"));
    QCOMPARE(Table()->item(4, 2)->toolTip(), QString("61.8% retracement of 100 \u2192 120"));
    // The drawing follows the table.
    QVERIFY(ToolPart<QWidget>("chrLevels")->grab().toImage() != standard);

    PickInstrument("ES");
    Calculate("120", "100");
    QCOMPARE(Rows(), Expected("Fibonacci retracements", input, TTick{"25", 2}, false));
    QCOMPARE(Rows()[4], QString("61.8% | 0.618 | 107.75"));  // 107.64 on the tick 0.25

    Main<QRadioButton>("optBear")->setChecked(true);
    TypeInto("txtStart", "118");
    QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    input = {"120", "100", "118", TDirection::Bear};
    QCOMPARE(Rows(), Expected("Fibonacci retracements", input, TTick{"25", 2}, false));
    // A fall retraced up from the low, whatever the start price.
    QCOMPARE(Rows()[4], QString("61.8% | 0.618 | 112.25"));
    QCOMPARE(ToolPart<QLabel>("lblMeasure")->text(), QString("Retracement of 120 \u2192 100 \u00B7 decimal"));
    PickSet("Fibonacci extensions");
    QCOMPARE(Rows(), Expected("Fibonacci extensions", input, TTick{"25", 2}, false));

    // A calculation that fails leaves the last one's levels.
    const QStringList before = Rows();
    TypeInto("txtLow", "130");
    ModalHandler error;
    uitest::BoxSeen box;
    error.OnNext(uitest::RecordBox(box));
    QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(Rows(), before);
  }

  // Copy All and Ctrl+C on the table: every row, "caption<TAB>level".
  void copyGivesEveryRow() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickSet("Fibonacci extensions");
    Calculate("1.08512", "1.07198");
    auto* copy = ToolPart<QPushButton>("btnCopyAll");
    QVERIFY(copy->isEnabled());
    QString expected;
    for (int row = 0; row < Table()->rowCount(); ++row)
      expected += Table()->item(row, 0)->text() + '\t' + Table()->item(row, 2)->text() + '\n';
    QCOMPARE(expected.count('\n'), 7);
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(expected.startsWith("127.2%\t1\n"));  // Round Prices: whole numbers

    QGuiApplication::clipboard()->clear();
    Tool()->activateWindow();
    QTRY_VERIFY(Tool()->isActiveWindow());
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
  }

  // A caption the trader typed that a spreadsheet would run as a formula is
  // copied as text, with an apostrophe first; the table shows it as typed,
  // and a caption the window makes ("-27.2%") is copied as it is.
  void copyGivesTypedFormulasAsText() {
    QFile file(SettingsFile());
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()) && file.open(QIODevice::WriteOnly));
    file.write(
        "[General]\nlevelset=Formulas\n\n[levelsets]\n1\\name=Formulas\n1\\ratios\\1\\ratio=0.5\n"
        "1\\ratios\\1\\caption=\"=1+1\"\n1\\ratios\\2\\ratio=1\n1\\ratios\\2\\caption=@here\n"
        "1\\ratios\\3\\ratio=-0.272\nsize=1\n");
    file.close();
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    Calculate("120", "100");
    QCOMPARE(Table()->item(0, 0)->text(), QString("=1+1"));
    QTest::mouseClick(ToolPart<QPushButton>("btnCopyAll"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("'=1+1\t110\n'@here\t120\n-27.2%\t95\n"));
  }

  // F6 takes the keyboard from the main window to the level set window and
  // back, the one way there is to reach a tool window without a mouse.
  void f6SwitchesBetweenTheWindows() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QTRY_COMPARE(QApplication::activeWindow(), CaPr01F);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QTRY_COMPARE(QApplication::activeWindow(), Tool());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QTRY_COMPARE(QApplication::activeWindow(), CaPr01F);
  }

  // Whether the window was open, and its set, are kept for the next run;
  // a run in which the user changes nothing writes nothing.
  void theWindowAndItsSetAreKeptForTheNextRun() {
    QVERIFY(uitest::OpenMainWindow());
    DestroyForms();
    QVERIFY2(!QFileInfo::exists(SettingsFile()), "a plain run wrote the settings");

    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickSet("Fibonacci extensions");
    system::TSettings saved = system::ReadSettings(system::SettingsFilePath());
    QVERIFY(saved.ReadInFull());
    QVERIFY(saved.LevelSetShown);
    QCOMPARE(saved.ActiveLevelSet, std::string("Fibonacci extensions"));
    DestroyForms();

    QVERIFY(uitest::OpenMainWindow());
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QVERIFY(ShowLevelSet()->isChecked());
    QCOMPARE(Sets()->currentText(), QString("Fibonacci extensions"));
    QVERIFY(CaPr01F->isActiveWindow());
    Calculate("120", "100");
    QCOMPARE(Rows(), Expected("Fibonacci extensions", {"120", "100", "100", TDirection::Bull}, TDecimals{0}));
    const QByteArray kept = Contents(SettingsFile());
    DestroyForms();  // the run ends with the window open: nothing to write
    QCOMPARE(Contents(SettingsFile()), kept);

    QVERIFY(uitest::OpenMainWindow());
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    Tool()->close();  // as its close box does
    QVERIFY(!ShowLevelSet()->isChecked());
    saved = system::ReadSettings(system::SettingsFilePath());
    QVERIFY(!saved.LevelSetShown);
    QCOMPARE(saved.ActiveLevelSet, std::string("Fibonacci extensions"));
    DestroyForms();

    QVERIFY(uitest::OpenMainWindow());
    uitest::DeliverQueuedEvents();
    QVERIFY(!uitest::LevelSetWindowShown());
    QVERIFY(!ShowLevelSet()->isChecked());
  }

  // The editor's sets are offered at once and saved; Cancel changes
  // nothing; a removed set that was shown gives way to Standard.
  void theEditorsSetsReachTheWindow() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    Calculate("120", "100");
    Edit([](QWidget* editor) {
      editor->findChild<QListWidget*>("lstSets")->setCurrentRow(1);
      editor->findChild<QPushButton*>("btnAdd")->click();  // a copy of the retracements
      QLineEdit* name = editor->findChild<QLineEdit*>("txtName");
      name->selectAll();
      QTest::keyClicks(name, "Mine");
      editor->findChild<QListWidget*>("lstRatios")->setCurrentRow(6);
      QLineEdit* ratio = editor->findChild<QLineEdit*>("txtRatio");
      ratio->selectAll();
      QTest::keyClicks(ratio, "1.272");
      editor->findChild<QPushButton*>("btnOK")->click();
    });
    TLevelSet mine = BuiltInLevelSets()[1];
    mine.Name = "Mine";
    mine.Ratios[6].Text = "1.272";
    QCOMPARE(SetCount(), 4);
    QCOMPARE(Sets()->itemText(3), QString("Mine"));
    QCOMPARE(Sets()->currentText(), QString("Standard"));
    system::TSettings saved = system::ReadSettings(system::SettingsFilePath());
    QVERIFY(saved.ReadInFull());
    QCOMPARE(saved.LevelSets.size(), std::size_t{1});
    QVERIFY(saved.LevelSets[0].Set == mine);
    QVERIFY(system::IsWrittenId(saved.LevelSets[0].Id));
    PickSet("Mine");
    QCOMPARE(Rows(), Expected("Mine", {"120", "100", "100", TDirection::Bull}, TDecimals{0}, true, {{mine}}));

    const QByteArray before = Contents(SettingsFile());
    Edit([](QWidget* editor) {
      editor->findChild<QPushButton*>("btnRemove")->click();
      editor->findChild<QPushButton*>("btnCancel")->click();
    });
    QCOMPARE(Contents(SettingsFile()), before);
    QCOMPARE(Sets()->currentText(), QString("Mine"));

    Edit([](QWidget* editor) {
      editor->findChild<QPushButton*>("btnRemove")->click();  // "Mine", selected as the one shown
      editor->findChild<QPushButton*>("btnOK")->click();
    });
    QCOMPARE(SetCount(), 3);
    QCOMPARE(Sets()->currentText(), QString("Standard"));
    QCOMPARE(Rows(), Expected("Standard", {"120", "100", "100", TDirection::Bull}, TDecimals{0}));
    saved = system::ReadSettings(system::SettingsFilePath());
    QVERIFY(saved.LevelSets.empty());
    QCOMPARE(saved.ActiveLevelSet, std::string("Standard"));
  }

  // The pivot points come after the sets, past a separator; the Close field
  // is there for them alone, the Open field for DeMark alone.
  void thePivotPointsFollowTheSets() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QStringList tail = Entries().mid(SetCount());
    QCOMPARE(tail, (QStringList{"--", "Pivot points: Classic", "Pivot points: Woodie", "Pivot points: Camarilla",
                                "Pivot points: Fibonacci", "Pivot points: DeMark"}));
    const auto fields = [] {
      return QString("%1 %2")
          .arg(ToolPart<QWidget>("txtClose")->isVisible())
          .arg(ToolPart<QWidget>("txtOpen")->isVisible());
    };
    QCOMPARE(fields(), QString("0 0"));
    for (const TPivotKind kind : kPivotKinds) {
      PickSet(QString::fromStdString(system::PivotSetName(kind)));
      QCOMPARE(fields(), kind == TPivotKind::DeMark ? QString("1 1") : QString("1 0"));
      QCOMPARE(ToolPart<QLabel>("lblClose")->buddy(), ToolPart<QWidget>("txtClose"));
    }
    PickSet("Fibonacci extensions");
    QCOMPARE(fields(), QString("0 0"));
  }

  // Each kind, typed into the window, gives the rows the command writes for
  // the same session and instrument: each level's name, its text and, as
  // its tooltip, its formula; the chart marks P apart, and Copy All copies
  // the rows.
  void eachKindGivesTheCommandsPivotPoints_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QStringList>("session");  // high, low, close and, for DeMark, open
    QTest::newRow("classic, ES on its tick") << "classic"
                                             << "ES" << QStringList{"5321.75", "5288.25", "5310.50"};
    QTest::newRow("woodie, EUR/USD") << "woodie"
                                     << "EUR/USD" << QStringList{"1.0850", "1.0760", "1.0815"};
    // The README's halves, which binary floating point rounds down.
    QTest::newRow("camarilla, EUR/USD") << "camarilla"
                                        << "EUR/USD" << QStringList{"1.0850", "1.0760", "1.0815"};
    QTest::newRow("fibonacci, USD/JPY") << "fibonacci"
                                        << "USD/JPY" << QStringList{"151.842", "150.317", "151.2"};
    QTest::newRow("demark, CL closing above its open") << "demark"
                                                       << "CL" << QStringList{"82.47", "80.93", "81.90", "81"};
    // A close below the open and outside the range: a session that gapped.
    QTest::newRow("demark, ZN closing below its open and the low")
        << "demark"
        << "ZN" << QStringList{"110.5", "109.25", "109.0", "110"};
  }
  void eachKindGivesTheCommandsPivotPoints() {
    QFETCH(QString, kind);
    QFETCH(QString, instrument);
    QFETCH(QStringList, session);
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickInstrument(instrument);
    Calculate(session[0], session[1]);
    const QString name =
        "Pivot points: " + (kind == "demark" ? QString("DeMark") : kind.left(1).toUpper() + kind.mid(1));
    PickSet(name);
    TypeIntoTool("txtClose", session[2]);
    QStringList arguments{"--pivots", kind,      "--high",   session[0],     "--low",
                          session[1], "--close", session[2], "--instrument", instrument};
    if (session.size() > 3) {
      TypeIntoTool("txtOpen", session[3]);
      arguments << "--open" << session[3];
    }
    const QStringList expected = CommandPivotRows(arguments);
    QVERIFY2(!expected.isEmpty(), qPrintable(arguments.join(' ')));
    QCOMPARE(PivotRows(), expected);
    QVERIFY(Table()->isColumnHidden(1));
    QString measure = "H " + session[0] + " \u00B7 L " + session[1] + " \u00B7 C " + session[2];
    if (session.size() > 3) measure += " \u00B7 O " + session[3];
    QCOMPARE(ToolPart<QLabel>("lblMeasure")->text(), measure + " \u00B7 decimal");
    QVERIFY(!ToolPart<QLabel>("lblFault")->isVisible());

    const std::optional<TChartLayout> layout = ToolPart<TLevelChart>("chrLevels")->Layout();
    QVERIFY(layout);
    QStringList apart;
    for (std::size_t i = 0; i < layout->Lines.size(); ++i)
      if (layout->Lines[i].Pivot) apart << Table()->item(static_cast<int>(i), 0)->text();
    QCOMPARE(apart, QStringList{"P"});

    QTest::mouseClick(ToolPart<QPushButton>("btnCopyAll"), Qt::LeftButton);
    QString copied;
    for (const QString& row : expected) copied += row.section(" | ", 0, 0) + '\t' + row.section(" | ", 1, 1) + '\n';
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);

    // Back to a set: its ratios again, and no session.
    PickSet("Fibonacci retracements");
    QVERIFY(!Table()->isColumnHidden(1));
    QVERIFY(!ToolPart<QWidget>("txtClose")->isVisible());
    QCOMPARE(Table()->rowCount(), 7);
  }

  // A session that cannot be calculated is said in the window, in place of
  // the levels: no box, no rows left from before, nothing to copy; mended,
  // the levels are back.
  void aSessionThatCannotBeCalculatedIsSaidInTheWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("fault");
    QTest::newRow("no close yet") << "Pivot points: Classic"
                                  << ""
                                  << ""
                                  << "Type the session's close.";
    QTest::newRow("a close that is no price") << "Pivot points: Woodie"
                                              << "abc"
                                              << ""
                                              << "'abc' is not a valid floating point value.";
    QTest::newRow("a close beyond a price") << "Pivot points: Camarilla"
                                            << "1E39"
                                            << ""
                                            << "Floating point overflow.";
    QTest::newRow("DeMark without the open") << "Pivot points: DeMark"
                                             << "11"
                                             << ""
                                             << "Type the session's open: DeMark pivot points need it.";
    QTest::newRow("DeMark with an open that is no price") << "Pivot points: DeMark"
                                                          << "11"
                                                          << "x"
                                                          << "'x' is not a valid floating point value.";
  }
  void aSessionThatCannotBeCalculatedIsSaidInTheWindow() {
    QFETCH(QString, kind);
    QFETCH(QString, close);
    QFETCH(QString, open);
    QFETCH(QString, fault);
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    Calculate("12", "10");
    PickSet(kind);
    const bool demark = kind.endsWith("DeMark");
    const auto type = [&](const QString& closeText, const QString& openText) {
      TypeIntoTool("txtClose", closeText);
      if (demark) TypeIntoTool("txtOpen", openText);
    };
    type("11", "10");
    QVERIFY(Table()->rowCount() > 0);
    auto* copy = ToolPart<QPushButton>("btnCopyAll");
    auto* chart = ToolPart<TLevelChart>("chrLevels");

    type(close, open);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(ToolPart<QLabel>("lblFault")->text(), fault);
    QVERIFY(ToolPart<QLabel>("lblFault")->isVisible());
    QVERIFY(!ToolPart<QLabel>("lblMeasure")->isVisible());
    QCOMPARE(Table()->rowCount(), 0);
    QVERIFY(!copy->isEnabled());
    QVERIFY(!chart->Layout());

    type("11", "10");
    QVERIFY(!ToolPart<QLabel>("lblFault")->isVisible());
    QCOMPARE(Table()->rowCount(), demark ? 3 : kind.endsWith("Camarilla") ? 9 : kind.endsWith("Woodie") ? 5 : 7);
    QVERIFY(copy->isEnabled());
    QVERIFY(chart->Layout());
  }

  // Each instrument has its own session back when it is picked again, with
  // its range and the pivot points shown; the next run has them all.
  void theSessionIsKeptWithEachInstrumentForTheNextRun() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickInstrument("ES");
    Calculate("5321.75", "5288.25");
    PickSet("Pivot points: DeMark");
    TypeIntoTool("txtClose", "5310.50");
    TypeIntoTool("txtOpen", "5295");
    const QStringList es = PivotRows();
    QCOMPARE(es.size(), 3);
    QVERIFY(es[0].startsWith("R1 | 5333.00 | "));

    const auto session = [] {
      return ToolPart<QLineEdit>("txtClose")->text() + " " + ToolPart<QLineEdit>("txtOpen")->text();
    };
    PickInstrument("EUR/USD");
    QCOMPARE(session(), QString(" "));
    QCOMPARE(Table()->rowCount(), 0);
    Calculate("1.0850", "1.0760");
    TypeIntoTool("txtClose", "1.0815");
    TypeIntoTool("txtOpen", "1.0800");
    const QStringList euro = PivotRows();
    QCOMPARE(euro.size(), 3);

    PickInstrument("ES");
    QCOMPARE(session(), QString("5310.50 5295"));
    QCOMPARE(PivotRows(), es);
    PickInstrument("EUR/USD");
    QCOMPARE(session(), QString("1.0815 1.0800"));
    QCOMPARE(PivotRows(), euro);

    PickInstrument("ES");
    // Closed as the user closes it, which ends the program's loop.
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    DestroyForms();
    const system::TSettings saved = system::ReadSettings(system::SettingsFilePath());
    QVERIFY(saved.ReadInFull());
    QCOMPARE(saved.ActiveLevelSet, std::string("Pivot points: DeMark"));
    const auto desk = [&](std::string_view name) {
      for (const system::TInstrument& instrument : saved.Instruments)
        if (instrument.Name == name)
          return QString::fromStdString(instrument.Desk.CloseText + " " + instrument.Desk.OpenText);
      return QString("no ") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    QCOMPARE(desk("ES"), QString("5310.50 5295"));
    QCOMPARE(desk("EUR/USD"), QString("1.0815 1.0800"));

    QVERIFY(uitest::OpenMainWindow());
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QCOMPARE(Sets()->currentText(), QString("Pivot points: DeMark"));
    QCOMPARE(session(), QString("5310.50 5295"));
    // A run starts with nothing calculated.
    QCOMPARE(Table()->rowCount(), 0);
    Calculate("5321.75", "5288.25");
    QCOMPARE(PivotRows(), es);
  }

  // The main window with the level set window open: its size, its fields'
  // places and its results are those it has without it.
  void theMainWindowStaysAsItIs() {
    QVERIFY(uitest::OpenMainWindow());
    const QSize size = CaPr01F->size();
    QList<QRect> places;
    for (const char* name : uitest::kResultFields) places << Main<QWidget>(name)->geometry();
    Calculate("1.08512", "1.07198");
    const QStringList alone = Results();
    const TRangeOutput engine = CalculateLevels({"1.08512", "1.07198", "1.07198", TDirection::Bull}, TDecimals{0}, '.');
    QCOMPARE(alone.constFirst(), QString::fromStdString(engine.RangeText));
    for (std::size_t i = 0; i < kLevelCount; ++i)
      QCOMPARE(alone[static_cast<qsizetype>(i) + 1], QString::fromStdString(engine.LevelTexts[i]));

    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickSet("Fibonacci retracements");
    Calculate("1.08512", "1.07198");
    QCOMPARE(Results(), alone);
    QCOMPARE(CaPr01F->size(), size);
    QList<QRect> now;
    for (const char* name : uitest::kResultFields) now << Main<QWidget>(name)->geometry();
    QCOMPARE(now, places);
  }

  // The chart as the window draws it, at its smallest size, as it opens and
  // far larger, for a trader's set on EUR/USD that puts 38.2 % and 50 % a
  // few pixels apart: every level labelled, the high and the low too, each
  // label's text drawn in its box and no pixel of a line there.
  void theChartsLabelsAreClearOfEveryLine() {
    system::TSettings settings = system::DefaultSettings();
    settings.LevelSets = {{{"Mine",
                            {{"0", ""}, {"0.382", ""}, {"0.5", ""}, {"1", ""}, {"2.618", ""}, {"4.236", ""}},
                            TMeasuredFrom::End}}};
    settings.ActiveLevelSet = "Mine";
    settings.LevelSetShown = true;
    settings.Active = "EUR/USD";
    QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
    QCOMPARE(system::SaveFile(system::SettingsFilePath(), system::SettingsText(settings)), std::string());
    QVERIFY(uitest::OpenMainWindow());
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QCOMPARE(Sets()->currentText(), QString("Mine"));
    Calculate("1.08512", "1.07198");
    QCOMPARE(Table()->item(0, 2)->text(), QString("1.08512"));  // EUR/USD's five decimals
    auto* chart = ToolPart<TLevelChart>("chrLevels");
    const QSize large = QSize(900, 700).boundedTo(Tool()->screen()->availableGeometry().size() - QSize(40, 60));
    QVERIFY(large.width() > Tool()->width() && large.height() > Tool()->height());
    for (const QSize size : {Tool()->minimumSize(), Tool()->size(), large}) {
      Tool()->resize(size);
      QTRY_COMPARE(Tool()->size(), size);
      const std::optional<TChartLayout> layout = chart->Layout();
      QVERIFY(layout);
      QCOMPARE(layout->LabelsLeftOut, std::size_t{0});
      QVERIFY(layout->Note.isEmpty());
      QStringList texts;
      for (const TChartLabel& label : layout->Labels) texts << label.Text;
      for (int row = 0; row < Table()->rowCount(); ++row) {
        const QString caption = Table()->item(row, 0)->text();
        QVERIFY2(std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.startsWith(caption); }),
                 qPrintable(caption + " has no label in " + texts.join(", ")));
      }
      QVERIFY2(texts.filter(" (high)").size() == 1 && texts.filter(" (low)").size() == 1, qPrintable(texts.join(", ")));

      // The colours the lines are drawn in, read on the lines: what is
      // neither white, nor the range's pale shade, nor a grey of text.
      const QImage picture = chart->grab().toImage();
      const qreal ratio = picture.devicePixelRatio();
      const auto colourful = [](QColor colour) {
        const int high = std::max({colour.red(), colour.green(), colour.blue()});
        return high - std::min({colour.red(), colour.green(), colour.blue()}) > 60;
      };
      QSet<QRgb> lineColours;
      for (const TChartLine& line : layout->Lines)
        for (int dy = -1; dy <= 1; ++dy) {
          const QPoint at(qRound((line.Left + 2) * ratio), qRound(line.Y * ratio) + dy);
          if (colourful(picture.pixelColor(at))) lineColours << picture.pixel(at);
        }
      QVERIFY(!lineColours.isEmpty());
      for (const TChartLabel& label : layout->Labels) {
        const QRect box(
            QPoint(qRound(label.Rect.left() * ratio), qRound(label.Rect.top() * ratio)),
            QPoint(qRound((label.Rect.right() + 1) * ratio) - 1, qRound((label.Rect.bottom() + 1) * ratio) - 1));
        QVERIFY(picture.rect().contains(box));
        bool ink = false;
        for (int x = box.left(); x <= box.right(); ++x)
          for (int y = box.top(); y <= box.bottom(); ++y) {
            QVERIFY2(!lineColours.contains(picture.pixel(x, y)),
                     qPrintable(QString("a line crosses \"%1\" at %2, %3").arg(label.Text).arg(x).arg(y)));
            ink = ink || picture.pixel(x, y) != qRgb(255, 255, 255);
          }
        QVERIFY2(ink, qPrintable(label.Text + " is not drawn"));
      }
    }
  }

  // At its smallest size, at any scale, every text of the table is shown
  // whole; the picture for the README is taken at the size it opens with.
  void legibleAtItsSmallestSize() {
    QVERIFY(uitest::OpenMainWindow());
    ShowLevelSet()->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickSet("Fibonacci retracements");
    PickInstrument("EUR/USD");
    Calculate("1.08512", "1.07198");
    QImage picture(CaPr01F->frameGeometry().united(Tool()->frameGeometry()).size() * CaPr01F->devicePixelRatio(),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(CaPr01F->devicePixelRatio());
    picture.fill(Qt::white);
    {
      QPainter painter(&picture);
      const QPoint origin = CaPr01F->frameGeometry().united(Tool()->frameGeometry()).topLeft();
      painter.drawPixmap(CaPr01F->geometry().topLeft() - origin, CaPr01F->grab());
      painter.drawPixmap(Tool()->geometry().topLeft() - origin, Tool()->grab());
    }
    QVERIFY(picture.save(QString("level-sets@%1x.png").arg(CaPr01F->devicePixelRatio())));

    Tool()->resize(Tool()->minimumSize());
    QTRY_COMPARE(Tool()->size(), Tool()->minimumSize());
    QVERIFY(Tool()->layout()->minimumSize().width() <= Tool()->width());
    QVERIFY(Tool()->layout()->minimumSize().height() <= Tool()->height());
    const QFontMetrics metrics(Table()->font());
    for (int row = 0; row < Table()->rowCount(); ++row)
      for (int column = 0; column < Table()->columnCount(); ++column) {
        const QString text = Table()->item(row, column)->text();
        QVERIFY2(metrics.horizontalAdvance(text) < Table()->columnWidth(column), qPrintable(text));
      }
    QVERIFY(!Table()->horizontalScrollBar()->isVisible());
    QVERIFY(ToolPart<QWidget>("chrLevels")->width() >= ToolPart<QWidget>("chrLevels")->minimumWidth());
    QVERIFY(Tool()->grab().save(QString("level-sets-smallest@%1x.png").arg(Tool()->devicePixelRatio())));
  }

 private:
  // Opens the editor from the menu and hands it to `edit`.
  void Edit(const std::function<void(QWidget*)>& edit) {
    ModalHandler handler;
    handler.OnNext(edit);
    Main<QAction>("LevelSets1")->trigger();
    QVERIFY(handler.Handled());
    QTRY_VERIFY(CaPr01F->isActiveWindow());
  }

  uitest::ModalWatchdog watchdog_;
  QTemporaryDir localeDir_;
  std::unique_ptr<QTemporaryDir> settings_;
};

}  // namespace octaro

int main(int argc, char** argv) {
#ifndef _WIN32
  // Offscreen, a screen with room for the window on either side of the
  // main window (the default one has none).
  const QTemporaryDir screen;
  QFile config(screen.filePath("screen.json"));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && config.open(QIODevice::WriteOnly) &&
      config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0) {
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
  }
#endif
  octaro::test::UseTestDisplay();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::LevelSetWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "set_window_test.moc"
