// The trader's instruments in the main window: the Options menu and the
// active one in the menu bar's corner, results by its precision (the same
// texts the command writes), kept between runs in the settings file, a bad
// file that loses nothing and stops nothing, the editor and Save Levels.
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/startup.h"
#include "platform/edit.h"
#include "platform/format_settings.h"
#include "system/settings_file.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/command_output.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"
#include "ui/splash.h"

namespace octaro {
namespace {

using test::Contents;
using test::WriteFile;

namespace fs = std::filesystem;
using uitest::BoxSeen;
using uitest::Main;
using uitest::ModalHandler;
using uitest::TypeInto;

// The layout's client area.
constexpr QSize kClientSize(264, 351);

QStringList Results() {
  QStringList texts;
  for (const char* name : uitest::kResultFields) texts << Main<platform::TEdit>(name)->Text();
  return texts;
}

using uitest::CheckedInstrument;
using uitest::InstrumentItems;
using uitest::InstrumentNames;
using uitest::Options;
using uitest::Pick;

QStringList Texts(const std::vector<system::TInstrument>& instruments) {
  QStringList texts;
  for (const system::TInstrument& instrument : instruments)
    texts << QString::fromStdString(system::InstrumentText(instrument, '.'));
  return texts;
}

QLabel* Corner() { return qobject_cast<QLabel*>(Main<QMenuBar>("MainMenu1")->cornerWidget()); }

void Calculate(const QString& high, const QString& low) {
  TypeInto("txtHigh", high);
  TypeInto("txtLow", low);
  QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
}

QString SettingsFile() {
  const std::u8string name = system::SettingsFilePath().u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()));
}

fs::path SettingsPath() { return system::SettingsFilePath(); }

// The fifteen texts the command built beside this test writes for the same
// range: `octaro-levels` with `arguments`, as CSV, with ".".
QStringList CommandTexts(const QStringList& arguments) {
  const QByteArray output = uitest::CommandOutput(arguments + QStringList{"--format", "csv", "--separator", "."});
  const QStringList lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
  return lines.size() == 2 ? lines[1].split(',') : QStringList();
}

// A settings file that holds these instruments, written as the window
// writes one.
QByteArray SettingsText(const QString& active, const QList<QPair<QString, QString>>& instruments) {
  QByteArray text = "[General]\nactive=" + active.toUtf8() + "\n\n[instruments]\n";
  for (qsizetype i = 0; i < instruments.size(); ++i) {
    const QByteArray number = QByteArray::number(i + 1);
    text += number + "\\name=" + instruments[i].first.toUtf8() + "\n";
    text += number + "\\" + instruments[i].second.toUtf8() + "\n";
  }
  return text + "size=" + QByteArray::number(instruments.size()) + "\n";
}

enum class TKind { File, Folder, Fifo, Unreadable };

// The fourteen levels' captions and ratios as a saved table has them in the
// decimal arithmetic.
const QStringList kDecimalLadder{"1/8 (12.5%),0.125", "1/4 (25%),0.25", "1/3 (33.3%),1/3",
                                 "3/8 (37.5%),0.375", "1/2 (50%),0.5",  "5/8 (62.5%),0.625",
                                 "2/3 (66.6%),2/3",   "3/4 (75%),0.75", "7/8 (87.5%),0.875",
                                 "1/1 (100%),1",      "125%,1.25",      "150%,1.5",
                                 "175%,1.75",         "200%,2"};

// A saved table's lines, each row's time (ISO 8601 with the zone's offset,
// of today or, just after midnight, of yesterday, before the close and the
// open) as "<time>"; a row whose time is not one is left as it is.
QStringList SavedRows(const QByteArray& table) {
  static const QRegularExpression kTime(",(\\d{4}-\\d{2}-\\d{2})T\\d{2}:\\d{2}:\\d{2}[+-]\\d{2}:\\d{2}(?=,)");
  QStringList rows = QString::fromUtf8(table).split('\n');
  for (QString& row : rows) {
    const QRegularExpressionMatch time = kTime.match(row);
    const QDate date = QDate::fromString(time.captured(1), Qt::ISODate);
    if (time.hasMatch() && (date == QDate::currentDate() || date == QDate::currentDate().addDays(-1)))
      row.replace(time.capturedStart(), time.capturedLength(), ",<time>");
  }
  return rows;
}

// The name Save Levels offers for an instrument today (or, just after
// midnight, yesterday).
bool IsOfferedName(const QString& name, const QString& instrument) {
  for (const QDate& day : {QDate::currentDate(), QDate::currentDate().addDays(-1)})
    if (name == instrument + " " + day.toString(Qt::ISODate) + ".csv") return true;
  return false;
}

// As a user types a file's name into the dialog (selectFile leaves a name
// field that has the focus as it is).
void TypeFileName(QFileDialog& files, const QString& name) {
  auto* field = files.findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(field != nullptr);
  field->setText(name);
}

QWidget* LevelSetWindow() { return Main<QWidget>("LevelSetF"); }

// The level set window's rows as the saved table has them: caption, ratio
// and level.
QStringList ShownRows() {
  auto* table = LevelSetWindow()->findChild<QTableWidget*>("tblLevels");
  QStringList rows;
  if (table == nullptr) return rows;
  for (int row = 0; row < table->rowCount(); ++row)
    rows << table->item(row, 0)->text() + "," + table->item(row, 1)->text() + "," + table->item(row, 2)->text();
  return rows;
}

// As a user picks it from the level set window's list, by the keyboard,
// which passes over the separator before the pivot points.
void PickSet(const QString& name) {
  auto* sets = LevelSetWindow()->findChild<QComboBox*>("cboSet");
  QVERIFY(sets != nullptr);
  const int index = sets->findText(name);
  QVERIFY2(index >= 0, qPrintable(name));
  sets->setFocus();
  QTest::keyClick(sets, Qt::Key_Home);
  for (int i = 0; i < index && sets->currentText() != name; ++i) QTest::keyClick(sets, Qt::Key_Down);
  QCOMPARE(sets->currentText(), name);
}

}  // namespace

class OptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("OCTARO_LEVELS"), "OCTARO_LEVELS does not name the command to compare with");
    QVERIFY(localeDir_.isValid());
    localeFile_ = localeDir_.filePath("locale");
  }

  // Each test starts with windows not made yet, the system locale "C", an
  // empty clipboard and a settings folder of its own with nothing in it.
  void init() {
    QFile::remove(localeFile_);
    QVERIFY(uitest::UseLocaleFile(localeFile_, "LANG=C\n"));
    QGuiApplication::clipboard()->clear();
    settings_ = std::make_unique<QTemporaryDir>();
    QVERIFY(settings_->isValid());
    test::UseSettingsFolder(settings_->path());
  }

  void cleanup() {
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
    DestroyForms();
    if (!home_.isEmpty()) qputenv("HOME", std::exchange(home_, {}));
  }

  void theOptionsMenuOffersEveryInstrument() {
    QVERIFY(Start());
    QStringList titles;
    for (const QAction* menu : Main<QMenuBar>("MainMenu1")->actions()) titles << menu->text();
    QCOMPARE(titles, (QStringList{"&File", "&Options", "&Help"}));
    QCOMPARE(InstrumentNames(), (QStringList{"Standard", "EUR/USD", "USD/JPY", "ES", "CL", "ZN"}));
    for (const QAction* item : InstrumentItems()) {
      QVERIFY(item->isCheckable());
      QVERIFY(item->actionGroup() != nullptr && item->actionGroup()->isExclusive());
      QCOMPARE(item->actionGroup(), InstrumentItems().constFirst()->actionGroup());
    }
    QCOMPARE(CheckedInstrument(), QString("Standard"));
    const QList<QAction*> all = Options()->actions();
    // The level set items follow; their own test reads them.
    QCOMPARE(all.size(), InstrumentItems().size() + 5);
    QVERIFY(all[InstrumentItems().size()]->isSeparator());
    QCOMPARE(all[InstrumentItems().size() + 1]->text(), QString("&Instruments..."));
    CheckTheCorner("Standard \u00B7 whole numbers \u00B7 classic");
    QVERIFY(Main<QCheckBox>("chkRound")->isChecked());

    // Alt and a letter reach one thing each: a menu or a control.
    QStringList letters;
    for (const QAction* menu : Main<QMenuBar>("MainMenu1")->actions())
      letters << QKeySequence::mnemonic(menu->text()).toString();
    for (const QAbstractButton* button : CaPr01F->findChildren<QAbstractButton*>())
      if (const QKeySequence key = QKeySequence::mnemonic(button->text());
          !key.isEmpty() && button->window() == CaPr01F)  // not the level set window's
        letters << key.toString();
    QCOMPARE(letters.size(), 6);
    QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
    QStringList fileItems;
    for (const QAction* item : Main<QMenu>("File1")->actions()) fileItems << item->text();
    QCOMPARE(fileItems, (QStringList{"Save Levels &As...", "", "E&xit"}));
  }

  // However long the active instrument's text, the window keeps its size,
  // the layout's client area and the menu bar's height, and every menu
  // stays in view.
  void theCornerLeavesTheLayoutAsItIs_data() {
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("whole");
    QTest::newRow("Standard") << "Standard"
                              << "decimals=2"
                              << "Standard \u00B7 whole numbers \u00B7 classic";
    QTest::newRow("a name with an ampersand, one decimal") << "R&D"
                                                           << "decimals=1"
                                                           << "R&D \u00B7 1 decimal \u00B7 decimal";
    QTest::newRow("a tick") << "ES"
                            << "tick=0.25"
                            << "ES \u00B7 tick 0.25 \u00B7 decimal";
    QTest::newRow("the longest name") << QString(64, 'W') << "decimals=5"
                                      << QString(64, 'W') + " \u00B7 5 decimals \u00B7 decimal";
    QTest::newRow("a tick of thirty decimals") << "Tiny"
                                               << "tick=0.000000000000000000000000000001"
                                               << "Tiny \u00B7 tick 0.000000000000000000000000000001 \u00B7 decimal";
  }

  void theCornerLeavesTheLayoutAsItIs() {
    QFETCH(QString, active);
    QFETCH(QString, instrument);
    QFETCH(QString, whole);
    // Standard is never stored.
    if (active != "Standard") QVERIFY(WriteFile(SettingsFile(), SettingsText(active, {{active, instrument}})));
    QVERIFY(Start());
    QCOMPARE(CheckedInstrument(), active);
    CheckTheCorner(whole);
    // Written again after the window is up, from another instrument's text.
    Pick(active == "Standard" ? "ZN" : "Standard");
    Pick(active);
    Main<QCheckBox>("chkRound")->setChecked(active == "Standard");  // as at the start
    CheckTheCorner(whole);
    // The longest ones cannot be whole in the room the menus leave.
    if (whole.size() > 50) QVERIFY(Corner()->text() != whole);
  }

  // Unchecked, Round Prices gives the results as the active instrument
  // writes prices, the texts the command writes for the same range; checked,
  // whole numbers with any instrument.
  void theResultsFollowTheInstrument_data() {
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("roundPrices");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("start");  // empty: as the direction makes it
    QTest::addColumn<bool>("bear");
    QTest::addColumn<QStringList>("command");
    QTest::newRow("EUR/USD, five decimals")
        << "EUR/USD" << false << "1.08512"
        << "1.07198"
        << "" << false << QStringList{"--decimals", "5", "--high", "1.08512", "--low", "1.07198"};
    QTest::newRow("USD/JPY, three decimals, Bear")
        << "USD/JPY" << false << "151.234"
        << "149.876"
        << "" << true << QStringList{"--decimals", "3", "--high", "151.234", "--low", "149.876", "--bear"};
    QTest::newRow("ES, on the tick 0.25")
        << "ES" << false << "5321.75"
        << "5288.25"
        << "" << false << QStringList{"--tick", "0.25", "--high", "5321.75", "--low", "5288.25"};
    QTest::newRow("ZN, on the tick 1/64, Bear from a start price")
        << "ZN" << false << "110.5"
        << "109.796875"
        << "110.25" << true
        << QStringList{"--tick", "0.015625", "--high", "110.5", "--low", "109.796875", "--start", "110.25", "--bear"};
    QTest::newRow("CL, on the tick 0.01, from zero")
        << "CL" << false << "78.43"
        << "76.91"
        << "0" << false << QStringList{"--tick", "0.01", "--high", "78.43", "--low", "76.91", "--start", "0"};
    QTest::newRow("Standard, two decimals as always")
        << "Standard" << false << "120"
        << "100.5"
        << "" << false << QStringList{"--decimals", "2", "--high", "120", "--low", "100.5"};
    QTest::newRow("Round Prices with a tick instrument: whole numbers")
        << "ES" << true << "5321.75"
        << "5288.25"
        << "" << false << QStringList{"--decimals", "0", "--high", "5321.75", "--low", "5288.25"};
  }

  void theResultsFollowTheInstrument() {
    QFETCH(QString, instrument);
    QFETCH(bool, roundPrices);
    QFETCH(QString, high);
    QFETCH(QString, low);
    QFETCH(QString, start);
    QFETCH(bool, bear);
    QFETCH(QStringList, command);
    QVERIFY(Start());
    Pick(instrument);
    // Picking another instrument than Standard unchecks Round Prices.
    QCOMPARE(Main<QCheckBox>("chkRound")->isChecked(), instrument == "Standard");
    Main<QCheckBox>("chkRound")->setChecked(roundPrices);
    Main<QRadioButton>(bear ? "optBear" : "optBull")->setChecked(true);
    TypeInto("txtHigh", high);
    TypeInto("txtLow", low);
    if (!start.isEmpty()) TypeInto("txtStart", start);
    QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    const QStringList expected = CommandTexts(command);
    QCOMPARE(expected.size(), 15);
    QCOMPARE(Results(), expected);
  }

  // Each instrument keeps the range last typed with it: picking one brings
  // its own back and calculates it in its own precision; one that has none
  // shows empty fields, never another instrument's results.
  void eachInstrumentKeepsItsRange() {
    QVERIFY(Start());
    Pick("EUR/USD");  // nothing typed yet: nothing to show
    QCOMPARE(Results(), QStringList(15, QString()));
    QVERIFY(!uitest::CopyAllLevels()->isEnabled());
    Pick("Standard");
    Main<QCheckBox>("chkRound")->setChecked(true);
    Calculate("1.08512", "1.07198");
    QCOMPARE(Results(), CommandTexts({"--decimals", "0", "--high", "1.08512", "--low", "1.07198"}));
    Pick("EUR/USD");
    QVERIFY(!Main<QCheckBox>("chkRound")->isChecked());
    QCOMPARE(Main("txtHigh")->text(), QString());
    QCOMPARE(Results(), QStringList(15, QString()));
    QVERIFY(!uitest::CopyAllLevels()->isEnabled());
    Main<QRadioButton>("optBear")->setChecked(true);
    Calculate("1.08512", "1.07198");
    QCOMPARE(Results(), CommandTexts({"--decimals", "5", "--bear", "--high", "1.08512", "--low", "1.07198"}));
    CheckTheCorner("EUR/USD \u00B7 5 decimals \u00B7 decimal");
    QVERIFY(CaPr01F->grab().save(QString("main-window-forex@%1x.png").arg(CaPr01F->devicePixelRatio())));

    // What was typed and not calculated is kept with the instrument too.
    TypeInto("txtLow", "1.07");
    Pick("Standard");  // leaves Round Prices as it is
    QVERIFY(!Main<QCheckBox>("chkRound")->isChecked());
    QVERIFY(Main<QRadioButton>("optBull")->isChecked());
    QCOMPARE(Main("txtLow")->text(), QString("1.07198"));
    QCOMPARE(Results(), CommandTexts({"--decimals", "2", "--high", "1.08512", "--low", "1.07198"}));
    Pick("EUR/USD");
    QVERIFY(Main<QRadioButton>("optBear")->isChecked());
    QCOMPARE(Main("txtLow")->text(), QString("1.07"));
    const QStringList eurUsd = CommandTexts({"--decimals", "5", "--bear", "--high", "1.08512", "--low", "1.07"});
    QCOMPARE(Results(), eurUsd);
    // Copy All Levels copies what the fields show, after the instrument and
    // the range they were calculated for.
    QTest::keyClick(Main("txtHigh"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines[0], QString("EUR/USD\t1.08512\t1.07"));
    for (qsizetype i = 0; i < 15; ++i) QCOMPARE(lines[i + 1].section('\t', 1), eurUsd[i]);

    // A calculation that fails leaves the last one's results and inputs.
    TypeInto("txtLow", "3");
    ModalHandler error;
    BoxSeen box;
    error.OnNext(uitest::RecordBox(box));
    QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(Results(), eurUsd);
    QCOMPARE(Main("txtLow")->text(), QString("3"));
    Pick("ES");
    QCOMPARE(Results(), QStringList(15, QString()));
    BoxSeen again;
    error.OnNext(uitest::RecordBox(again));
    Pick("EUR/USD");  // the range that fails is kept as typed, and refused again
    QTRY_VERIFY(again.seen);
    QCOMPARE(again.text, box.text);
    QCOMPARE(Main("txtLow")->text(), QString("3"));
    QCOMPARE(Results(), QStringList(15, QString()));
  }

  // Ctrl+1 ... Ctrl+9 pick the first nine, as the menu shows. The desks are
  // written with the settings at a pick, a calculation and the window's
  // close; the next run starts empty, and a pick brings the desk back.
  void theDesksAreKeptForTheNextRun() {
    QVERIFY(Start());
    const QList<QAction*> items = InstrumentItems();
    for (qsizetype i = 0; i < items.size(); ++i)
      QCOMPARE(items[i]->shortcut(), QKeySequence(QString("Ctrl+%1").arg(i + 1)));
    QTest::keyClick(CaPr01F, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(CheckedInstrument(), QString("EUR/USD"));
    Main<QRadioButton>("optBear")->setChecked(true);
    Calculate("1.08512", "1.07198");
    QTest::keyClick(CaPr01F, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(CheckedInstrument(), QString("ES"));
    TypeInto("txtHigh", "5123.75");  // typed, not calculated: kept at the close
    // Closed as the close box closes it, which ends the run's loop.
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    const system::TSettings saved = system::ReadSettings(SettingsPath());
    QCOMPARE(saved.Instruments[1].Desk.Range, (TRangeInput{"1.08512", "1.07198", "1.08512", TDirection::Bear}));
    QCOMPARE(saved.Instruments[3].Desk.Range.HighText, std::string("5123.75"));
    DestroyForms();

    QVERIFY(Start());
    QCOMPARE(CheckedInstrument(), QString("ES"));
    QCOMPARE(Main("txtHigh")->text(), QString());  // every field empty at start
    QCOMPARE(Results(), QStringList(15, QString()));
    QTest::keyClick(CaPr01F, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(Main("txtLow")->text(), QString("1.07198"));
    QVERIFY(Main<QRadioButton>("optBear")->isChecked());
    QCOMPARE(Results(), CommandTexts({"--decimals", "5", "--bear", "--high", "1.08512", "--low", "1.07198"}));
    QTest::keyClick(CaPr01F, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(Main("txtHigh")->text(), QString("5123.75"));
    QCOMPARE(Results(), QStringList(15, QString()));  // half a range: nothing to calculate
  }

  // The level set window comes back where it was at the close, at the next
  // start; a place its screen no longer holds is brought whole into view.
  void theLevelSetWindowComesBackWhereItWas() {
    QVERIFY(Start());
    Pick("ES");  // a file to keep it in
    Main<QAction>("ShowLevelSet1")->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    LevelSetWindow()->move(40, 50);
    LevelSetWindow()->resize(420, 380);
    QTRY_COMPARE(LevelSetWindow()->pos(), QPoint(40, 50));
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    giveUp.stop();
    const QString screen = LevelSetWindow()->screen()->name();
    QCOMPARE(system::ReadSettings(SettingsPath()).LevelSetPlace,
             (system::TWindowPlace{40, 50, 420, 380, screen.toStdString()}));
    DestroyForms();

    QVERIFY(Start());
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    QCOMPARE(LevelSetWindow()->pos(), QPoint(40, 50));
    QCOMPARE(LevelSetWindow()->size(), QSize(420, 380));
    DestroyForms();

    QByteArray text = Contents(SettingsFile());
    QString edited = QString::fromUtf8(text);
    edited.replace("x=40", "x=-90000").replace("width=420", "width=99999");
    edited.replace(QRegularExpression("\\[levelsetwindow\\]\n((?:[^[].*\n)*?)screen=.*\n"), "[levelsetwindow]\n\\1");
    edited.replace("[levelsetwindow]\n", "[levelsetwindow]\nscreen=gone\n");
    QVERIFY(WriteFile(SettingsFile(), edited.toUtf8()));
    QVERIFY(Start());
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(room.contains(LevelSetWindow()->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                         .arg(LevelSetWindow()->x())
                                                                         .arg(LevelSetWindow()->y())
                                                                         .arg(LevelSetWindow()->width())
                                                                         .arg(LevelSetWindow()->height())));
  }

  // A price too long for the file is used all the same, not kept, and said
  // once a run beside the results.
  void aPriceTooLongIsNotKeptAndSaidOnce() {
    QVERIFY(Start());
    Pick("EUR/USD");
    const QString longLow = "1." + QString(300, '0');
    const auto calculateWithLongLow = [&](const QString& high, const QString& low) {
      TypeInto("txtHigh", high);
      TypeInto("txtLow", {});
      QGuiApplication::clipboard()->setText(low);
      QTest::keyClick(Main("txtLow"), Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(Main<platform::TEdit>("txtLow")->Text(), low);
      QTest::mouseClick(Main<QPushButton>("btnCalc"), Qt::LeftButton);
    };
    calculateWithLongLow("2", longLow);
    QCOMPARE(Results(), CommandTexts({"--decimals", "5", "--high", "2", "--low", longLow}));
    auto* hint = Main<QLabel>("lblHint");
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QString("Too long to keep for the next pick"));
    QVERIFY2(hint->toolTip().contains("longer than 256 characters"), qPrintable(hint->toolTip()));
    // The rest of the range is kept; the start followed the low.
    QCOMPARE(system::ReadSettings(SettingsPath()).Instruments[1].Desk.Range,
             (TRangeInput{"2", "", "", TDirection::Bull}));
    calculateWithLongLow("3", longLow + "0");
    QVERIFY(hint->text() != "Too long to keep for the next pick");
    Calculate("3", "1");  // a range that can be kept is
    QCOMPARE(system::ReadSettings(SettingsPath()).Instruments[1].Desk.Range.HighText, std::string("3"));
  }

  // A price edited after a calculation marks the results as not current in
  // the corner, changing no colour; typed back, they are current again.
  // Prices with more decimals than shown say so.
  void resultsNotOfTheTypedRangeSaySo() {
    QVERIFY(Start());
    Calculate("1.08512", "1.07198");
    CheckTheCorner("Standard \u00B7 whole numbers \u00B7 classic");
    auto* hint = Main<QLabel>("lblHint");
    QCOMPARE(hint->text(), QString("5 decimals typed, 0 shown: see Options"));
    QVERIFY(hint->toolTip().contains("Round Prices writes whole numbers"));
    const QPalette palette = Main<platform::TEdit>("txt500")->palette();
    TypeInto("txtHigh", "1.09");
    CheckTheCorner("Standard \u00B7 whole numbers \u00B7 not current");
    QCOMPARE(Main<platform::TEdit>("txt500")->palette(), palette);
    Main<QCheckBox>("chkRound")->setChecked(false);  // not what was calculated either
    TypeInto("txtHigh", "1.08512");
    CheckTheCorner("Standard \u00B7 2 decimals \u00B7 not current");
    Main<QCheckBox>("chkRound")->setChecked(true);
    CheckTheCorner("Standard \u00B7 whole numbers \u00B7 classic");
    Pick("EUR/USD");
    Calculate("1.08512", "1.07198");
    QVERIFY(!hint->isVisible());
  }

  // A plain run writes nothing; a pick is kept for the next run, where Round
  // Prices starts unchecked.
  void thePickIsKeptForTheNextRun() {
    QVERIFY(Start());
    Calculate("120", "100");
    DestroyForms();
    QVERIFY2(!QFileInfo::exists(SettingsFile()), "a plain run wrote the settings");
    QVERIFY(!QFileInfo::exists(QFileInfo(SettingsFile()).path()));

    QVERIFY(Start());
    Pick("USD/JPY");
    QVERIFY(QFileInfo(SettingsFile()).isFile());
    const system::TSettings saved = system::ReadSettings(SettingsPath());
    QVERIFY(saved.ReadInFull());
    QCOMPARE(saved.Active, std::string("USD/JPY"));
    QCOMPARE(Texts(saved.Instruments), Texts(system::DefaultInstruments()));
    QVERIFY(!QFileInfo::exists(SettingsFile() + ".bak"));
    DestroyForms();

    QVERIFY(Start());
    QCOMPARE(CheckedInstrument(), QString("USD/JPY"));
    CheckTheCorner("USD/JPY \u00B7 3 decimals \u00B7 decimal");
    QVERIFY(!Main<QCheckBox>("chkRound")->isChecked());
    Pick("Standard");
    DestroyForms();
    QVERIFY(Start());
    QCOMPARE(CheckedInstrument(), QString("Standard"));
    QVERIFY(Main<QCheckBox>("chkRound")->isChecked());
  }

  // Whatever is at the settings file's place, the window starts with every
  // valid entry, says once what it skipped, and leaves the file as it is.
  void aBadSettingsFileLosesNothingAndStopsNothing_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("instruments");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QStringList>("said");  // in the box, besides the file's name
    const QStringList defaults{"Standard", "EUR/USD", "USD/JPY", "ES", "CL", "ZN"};
    const QString left = "The file is left as it is until a setting is changed.";
    const QString kept = "Entries skipped stay in the file as they are.";
    const QString copied = "A copy of the file is kept as 'octaro.ini.bak' before a change is saved.";
    QTest::newRow("bad entries among good ones")
        << int(TKind::File)
        << QByteArray(
               "[General]\nactive=ES\n[instruments]\n1\\name=EUR/USD\n1\\decimals=99\n2\\name=ES\n2\\tick=0.25\n"
               "3\\name=Gold\n3\\tick=abc\n4\\name=ES\n4\\decimals=2\n5\\name=Bad\x01Name\n5\\decimals=2\n"
               "6\\name=Copper\n6\\tick=0.0005\nsize=6\n")
        << QStringList{"Standard", "ES", "Copper"} << "ES"
        << QStringList{"instrument 1 ('EUR/USD'): the decimals must be a number from 0 to 9, not '99'",
                       "instrument 3 ('Gold'): the tick must be a positive price",
                       "instrument 4: there is already an instrument named 'ES'",
                       "instrument 5: the name 'Bad\\x01Name' holds a character that cannot be seen", kept};
    QByteArray many = "[General]\nactive=I9999\n[instruments]\n";
    for (int i = 1; i <= 10000; ++i) {
      const QByteArray number = QByteArray::number(i);
      many += number + "\\name=I" + number + "\n" + number + "\\decimals=2\n";
    }
    QStringList hundred{"Standard"};
    for (int i = 1; i <= 100; ++i) hundred << "I" + QString::number(i);
    QTest::newRow("ten thousand instruments")
        << int(TKind::File) << many + "size=10000\n"
        << hundred << "Standard" << QStringList{"instrument 101", "and 9891 more", kept, copied};
    QTest::newRow("an active instrument that is not among them")
        << int(TKind::File) << QByteArray("[General]\nactive=Gold\n") << defaults << "Standard"
        << QStringList{"the active instrument 'Gold' is not among the instruments", copied};
    static constexpr char kBinary[] =
        "\x7f"
        "ELF\x02\x01\x01\0\0\0binary\n";
    QTest::newRow("not INI") << int(TKind::File) << QByteArray(kBinary, sizeof kBinary - 1) << defaults << "Standard"
                             << QStringList{"is not an INI file", left};
    QTest::newRow("larger than 1 MiB") << int(TKind::File)
                                       << QByteArray("[General]\nactive=ES\n") + QByteArray(1 << 20, ';') << defaults
                                       << "Standard" << QStringList{left};
    QTest::newRow("a folder") << int(TKind::Folder) << QByteArray() << defaults << "Standard" << QStringList{left};
#ifndef _WIN32
    QTest::newRow("a FIFO") << int(TKind::Fifo) << QByteArray() << defaults << "Standard" << QStringList{left};
    if (::geteuid() != 0)
      QTest::newRow("unreadable") << int(TKind::Unreadable)
                                  << SettingsText("ES",
                                                  {{ "ES",
                                                     "tick=0.25" }})
                                  << defaults << "Standard" << QStringList{left};
#endif
  }

  void aBadSettingsFileLosesNothingAndStopsNothing() {
    QFETCH(int, kind);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, instruments);
    QFETCH(QString, active);
    QFETCH(QStringList, said);
    const QString file = SettingsFile();
    QVERIFY(MakeAtSettingsPlace(TKind(kind), contents));
    const fs::file_type type = fs::symlink_status(SettingsPath()).type();
    QVERIFY(type != fs::file_type::not_found);

    BoxSeen report;
    bool mainShown = false;
    QVERIFY(Start(&report, &mainShown));
    QVERIFY2(report.seen, "nothing was said");
    QVERIFY2(mainShown, "the box came before the main window");
    QCOMPARE(report.caption, QString("Octaro"));
    QCOMPARE(report.icon, QMessageBox::Warning);
    QVERIFY2(report.text.contains(QDir::toNativeSeparators(file)), qPrintable(report.text));
    for (const QString& phrase : said) QVERIFY2(report.text.contains(phrase), qPrintable(report.text));
    QCOMPARE(InstrumentNames(), instruments);
    QCOMPARE(CheckedInstrument(), active);
    QCOMPARE(Main<QCheckBox>("chkRound")->isChecked(), active == "Standard");
    Calculate("120", "100");
    DestroyForms();

    QVERIFY(fs::symlink_status(SettingsPath()).type() == type);
    if (TKind(kind) == TKind::File) QCOMPARE(Contents(file), contents);
    QVERIFY(!QFileInfo::exists(file + ".bak"));
  }

  // The first change after a file that was not read in full keeps the old
  // file beside the new one, and the entry skipped in the new one as it was;
  // the next change has nothing more to keep.
  void aChangeKeepsTheOldFileBeside() {
    const QByteArray bad = SettingsText("EUR/USD", {{"EUR/USD", "decimals=5"}, {"Gold", "tick=abc"}});
    QVERIFY(WriteFile(SettingsFile(), bad));
    BoxSeen report;
    QVERIFY(Start(&report));
    QVERIFY(report.seen);
    QCOMPARE(CheckedInstrument(), QString("EUR/USD"));
    Pick("Standard");
    QCOMPARE(Contents(SettingsFile() + ".bak"), bad);
    system::TSettings saved = system::ReadSettings(SettingsPath());
    QCOMPARE(saved.Skipped.size(), std::size_t{1});
    QVERIFY(Contents(SettingsFile()).contains("2\\name=Gold\n2\\tick=abc\n"));
    QCOMPARE(saved.Active, std::string("Standard"));
    QCOMPARE(saved.Instruments.size(), std::size_t{2});
    Pick("EUR/USD");
    QCOMPARE(Contents(SettingsFile() + ".bak"), bad);
    QCOMPARE(system::ReadSettings(SettingsPath()).Active, std::string("EUR/USD"));
  }

  // Where the file cannot be written, the change holds for the run and a
  // box says why; nothing that was there is lost.
  void aChangeThatCannotBeSavedHoldsForTheRun_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the settings file is a folder") << "file is a folder"
                                                   << "it is a folder";
    QTest::newRow("the settings folder is a file") << "folder is a file"
                                                   << "its folder could not be made: ";
    QTest::newRow("no place for settings") << "no place"
                                           << "the environment names no folder for them";
#ifndef _WIN32
    QTest::newRow("a FIFO, which is never replaced") << "FIFO"
                                                     << "it is a named pipe (FIFO), not a regular file";
    if (::geteuid() != 0)
      QTest::newRow("a folder that cannot be written") << "read-only folder"
                                                       << "Permission denied";
#endif
  }

  void aChangeThatCannotBeSavedHoldsForTheRun() {
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    const QString folder = QFileInfo(SettingsFile()).path();
    if (situation == "file is a folder") QVERIFY(QDir().mkpath(SettingsFile()));
    if (situation == "folder is a file") QVERIFY(WriteFile(folder, "not a folder"));
    if (situation == "FIFO") QVERIFY(MakeAtSettingsPlace(TKind::Fifo, {}));
    if (situation == "read-only folder")
      QVERIFY(QDir().mkpath(folder) && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    if (situation == "no place") {
#ifdef _WIN32
      _wputenv_s(L"APPDATA", L"");
#else
      home_ = qgetenv("HOME");
      qunsetenv("HOME");
      qunsetenv("XDG_CONFIG_HOME");
#endif
    }
    const QString file = SettingsFile();
    BoxSeen report;
    QVERIFY(Start(&report));
    Calculate("1.08512", "1.07198");  // a range alone is not saved here: no box

    ModalHandler handler;
    BoxSeen box;
    handler.OnNext(uitest::RecordBox(box));
    Pick("EUR/USD");
    QVERIFY2(box.seen, "no box said that the change was not saved");
    QCOMPARE(box.icon, QMessageBox::Warning);
    const QString where = file.isEmpty() ? QString() : " in " + QDir::toNativeSeparators(file);
    QVERIFY2(box.text.startsWith("The settings could not be saved" + where + ": " + reason), qPrintable(box.text));
    QVERIFY(box.text.endsWith(". The change holds until Octaro ends."));
    QCOMPARE(CheckedInstrument(), QString("EUR/USD"));
    CheckTheCorner("EUR/USD \u00B7 5 decimals \u00B7 decimal");
    Calculate("1.08512", "1.07198");  // said once: no second box
    QCOMPARE(Results(), CommandTexts({"--decimals", "5", "--high", "1.08512", "--low", "1.07198"}));
    if (situation == "read-only folder")
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The editor's list, once the user has changed it, replaces the menu's and
  // is saved; the active instrument stays, with its new precision, while it
  // is there. Cancel changes nothing.
  void theEditorChangesTheInstruments() {
    QVERIFY(Start());
    Pick("EUR/USD");
    Calculate("1.08512", "1.07198");
    const QByteArray saved = Contents(SettingsFile());

    Edit([](QWidget* editor) {
      editor->findChild<QListWidget*>("lstInstruments")->setCurrentRow(1);
      editor->findChild<QPushButton*>("btnRemove")->click();
      editor->findChild<QPushButton*>("btnCancel")->click();
    });
    QCOMPARE(InstrumentNames(), (QStringList{"Standard", "EUR/USD", "USD/JPY", "ES", "CL", "ZN"}));
    QCOMPARE(Contents(SettingsFile()), saved);

    Edit([](QWidget* editor) { editor->findChild<QPushButton*>("btnOK")->click(); });  // nothing changed
    QCOMPARE(Contents(SettingsFile()), saved);

    Edit([](QWidget* editor) {
      editor->findChild<QListWidget*>("lstInstruments")->setCurrentRow(1);
      editor->findChild<QSpinBox*>("spnDecimals")->setValue(4);
      editor->findChild<QListWidget*>("lstInstruments")->setCurrentRow(3);
      editor->findChild<QPushButton*>("btnRemove")->click();
      editor->findChild<QPushButton*>("btnOK")->click();
    });
    QCOMPARE(InstrumentNames(), (QStringList{"Standard", "EUR/USD", "USD/JPY", "CL", "ZN"}));
    QCOMPARE(CheckedInstrument(), QString("EUR/USD"));
    CheckTheCorner("EUR/USD \u00B7 4 decimals \u00B7 decimal");
    QCOMPARE(Results(), CommandTexts({"--decimals", "4", "--high", "1.08512", "--low", "1.07198"}));
    system::TSettings read = system::ReadSettings(SettingsPath());
    QVERIFY(read.ReadInFull());
    QCOMPARE(read.Instruments.size(), std::size_t{5});
    QCOMPARE(system::InstrumentText(read.Instruments[1], '.'), std::string("EUR/USD \u00B7 4 decimals"));

    Edit([](QWidget* editor) {
      editor->findChild<QListWidget*>("lstInstruments")->setCurrentRow(1);
      editor->findChild<QPushButton*>("btnRemove")->click();
      editor->findChild<QPushButton*>("btnOK")->click();
    });
    QCOMPARE(CheckedInstrument(), QString("Standard"));
    CheckTheCorner("Standard \u00B7 2 decimals \u00B7 classic");
    // Standard's own range, none typed: the removed one's results go with it.
    QCOMPARE(Results(), QStringList(15, QString()));
    QCOMPARE(system::ReadSettings(SettingsPath()).Active, std::string("Standard"));
  }

  // The results as the fields show them, and what they were calculated
  // from; a file that cannot be written is said in a box and left as it was.
  void saveLevelsWritesWhatTheFieldsShow() {
    QVERIFY(Start());
    auto* save = Main<QAction>("SaveLevelsAs1");
    QVERIFY(!save->isEnabled());
    Pick("ES");
    Main<QRadioButton>("optBear")->setChecked(true);
    Calculate("5321.75", "5288.25");
    QVERIFY(save->isEnabled());
    TypeInto("txtHigh", "1");  // not calculated: not saved

    const QString path = settings_->filePath("levels.csv");
    SaveAs(path);
    QStringList expected{
        "set,caption,ratio,level,instrument,precision,arithmetic,high,low,start,direction,time,close,open"};
    const QStringList levels{"5317.50", "5313.50", "5310.50", "5309.25", "5305.00", "5300.75", "5299.50",
                             "5296.75", "5292.50", "5288.25", "5280.00", "5271.50", "5263.25", "5254.75"};
    for (qsizetype i = 0; i < levels.size(); ++i)
      expected << "Standard," + kDecimalLadder[i] + "," + levels[i] +
                      ",ES,tick 0.25,decimal,5321.75,5288.25,5321.75,bear,<time>,,";
    QCOMPARE(SavedRows(Contents(path)), expected << QString());
    QCOMPARE(Results().mid(1, 1), QStringList{"5317.50"});

#ifdef _WIN32
    // Held by another program that shares it with nobody, as a spreadsheet
    // holds the CSV file it shows. (Windows cannot remove a folder the
    // dialog shows, as below.)
    const QString folder = settings_->path();
    const QByteArray before = Contents(path);
    std::unique_ptr<void, decltype(&::CloseHandle)> held(
        ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ, 0,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
        &::CloseHandle);
    QVERIFY(held.get() != INVALID_HANDLE_VALUE);
#else
    const QString folder = settings_->filePath("gone");  // gone while the dialog is up
    QVERIFY(QDir().mkpath(folder));
#endif
    const QString lost = folder + "/levels.csv";
    ModalHandler handler;
    ModalHandler next;
    BoxSeen box;
    handler.OnNext([&](QWidget* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      QVERIFY(files != nullptr);
      files->setDirectory(folder);
      TypeFileName(*files, "levels.csv");
      files->setOption(QFileDialog::DontConfirmOverwrite);  // as if Yes was pressed
#ifndef _WIN32
      QVERIFY(QDir(folder).removeRecursively());
#endif
      next.OnNext(uitest::RecordBox(box));
      static_cast<QDialog*>(files)->accept();  // as its Save button does
    });
    save->trigger();
    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith("The levels could not be saved in '" + QDir::toNativeSeparators(lost) + "': "),
             qPrintable(box.text));
#ifdef _WIN32
    held.reset();
    QCOMPARE(Contents(lost), before);
#else
    QVERIFY(!QFileInfo::exists(lost));
#endif
  }

  // While the level set window shows pivot points they follow the fourteen
  // levels, with the session typed; a session that cannot be calculated is
  // said before any file is asked for, and nothing is written.
  void saveLevelsWritesThePivotPointsShown() {
    QVERIFY(Start());
    Pick("ES");
    Calculate("5321.75", "5288.25");
    Main<QAction>("ShowLevelSet1")->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickSet("Pivot points: DeMark");
    auto* close = LevelSetWindow()->findChild<QLineEdit*>("txtClose");
    QVERIFY(close != nullptr);
    close->setFocus();
    QTest::keyClicks(close, "5310.50");
    ModalHandler refusal;
    BoxSeen box;
    refusal.OnNext(uitest::RecordBox(box));
    Main<QAction>("SaveLevelsAs1")->trigger();
    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QString("The levels could not be saved: DeMark pivots need the open price."));

    PickSet("Pivot points: Classic");
    const QString path = settings_->filePath("pivots.csv");
    SaveAs(path);
    const QStringList saved = SavedRows(Contents(path));
    QCOMPARE(saved.size(), 1 + kDecimalLadder.size() + 7 + 1);
    QStringList pivots;
    for (const QString& row : ShownRows())
      pivots << "Pivot points: Classic," + row + ",ES,tick 0.25,decimal,5321.75,5288.25,,,<time>,5310.50,";
    QCOMPARE(saved.mid(1 + kDecimalLadder.size()), pivots << QString());
    QCOMPARE(pivots[2], QString("Pivot points: Classic,R1,R1 = 2P − L,5325.50,ES,tick 0.25,decimal,5321.75,5288.25,,,"
                                "<time>,5310.50,"));
  }

  // While the level set window is open its set follows the fourteen levels,
  // as its table shows them; closed, the fourteen alone. Ctrl+S saves, from
  // either window. The name offered is the instrument's and today's, in the
  // home folder and then in the folder saved in last.
  void saveLevelsWritesTheSetShown() {
    QVERIFY(Start());
    auto* save = Main<QAction>("SaveLevelsAs1");
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    Pick("EUR/USD");
    Calculate("1.08512", "1.07198");
    Main<QAction>("ShowLevelSet1")->trigger();
    QTRY_VERIFY(uitest::LevelSetWindowShown());
    PickSet("Fibonacci retracements");
    QTRY_COMPARE(QApplication::activeWindow(), CaPr01F);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QTRY_COMPARE(QApplication::activeWindow(), LevelSetWindow());

    const QString path = settings_->filePath("levels.csv");
    QString offered;
    SaveAs(path, &offered, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); });
    QTRY_COMPARE(QApplication::activeWindow(), LevelSetWindow());  // the keyboard back where it was
    QCOMPARE(QFileInfo(offered).absolutePath(), QDir::homePath());
    QVERIFY2(IsOfferedName(QFileInfo(offered).fileName(), "EUR-USD"), qPrintable(offered));
    const QString tail = ",EUR/USD,5 decimals,decimal,1.08512,1.07198,1.07198,bull,<time>,,";
    QStringList expected{
        "set,caption,ratio,level,instrument,precision,arithmetic,high,low,start,direction,time,close,open"};
    const QStringList results = Results();
    for (qsizetype i = 0; i < kDecimalLadder.size(); ++i)
      expected << "Standard," + kDecimalLadder[i] + "," + results[i + 1] + tail;
    const QStringList shown = ShownRows();
    QCOMPARE(shown.size(), 7);
    for (const QString& row : shown) expected << "Fibonacci retracements," + row + tail;
    QCOMPARE(SavedRows(Contents(path)), expected << QString());

    Main<QAction>("ShowLevelSet1")->trigger();
    QTRY_VERIFY(!uitest::LevelSetWindowShown());
    CaPr01F->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), CaPr01F);
    const QString closed = settings_->filePath("closed.csv");
    SaveAs(closed, &offered, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); });
    QCOMPARE(QFileInfo(offered).absolutePath(), settings_->path());
    QVERIFY2(IsOfferedName(QFileInfo(offered).fileName(), "EUR-USD"), qPrintable(offered));
    QCOMPARE(SavedRows(Contents(closed)), expected.mid(0, 1 + kDecimalLadder.size()) << QString());
  }

  // Every export is of the calculation it names, with its own instrument:
  // a refused calculation leaves the last one's, and after a pick of an
  // instrument whose own range is refused there is none to export, never
  // another instrument's levels under its name.
  void exportsNameTheCalculationsInstrument() {
    QVERIFY(Start());
    Pick("EUR/USD");
    Calculate("1.08512", "1.07198");
    const QStringList euro = Results();
    ModalHandler error;
    BoxSeen box;
    error.OnNext(uitest::RecordBox(box));
    Calculate("1", "3");
    QVERIFY(error.Handled());
    QCOMPARE(box.text, QString("The High Value must be greater than the Low Value."));
    QCOMPARE(Results(), euro);

    const QString path = settings_->filePath("levels.csv");
    QString offered;
    SaveAs(path, &offered);
    QVERIFY2(IsOfferedName(QFileInfo(offered).fileName(), "EUR-USD"), qPrintable(offered));
    const QStringList saved = SavedRows(Contents(path));
    QCOMPARE(saved.size(), 1 + kDecimalLadder.size() + 1);
    for (qsizetype i = 1; i <= kDecimalLadder.size(); ++i)
      QVERIFY2(saved[i].endsWith("," + euro[i] + ",EUR/USD,5 decimals,decimal,1.08512,1.07198,1.07198,bull,<time>,,"),
               qPrintable(saved[i]));
    uitest::CopyAllLevels()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().section('\n', 0, 0), QString("EUR/USD\t1.08512\t1.07198"));

    Pick("USD/JPY");
    BoxSeen again;
    error.OnNext(uitest::RecordBox(again));
    Calculate("1", "3");
    QTRY_VERIFY(again.seen);
    QVERIFY(!Main<QAction>("SaveLevelsAs1")->isEnabled());
    QVERIFY(!uitest::CopyAllLevels()->isEnabled());
  }

 private:
  // The windows made and shown as a run makes and shows them, past the
  // welcome dialog. A box that follows it is recorded in `said` (and
  // whether the main window was on the screen then); without `said` there
  // must be none.
  bool Start(BoxSeen* said = nullptr, bool* mainShown = nullptr) {
    if (!uitest::CreateWindows()) return false;
    BoxSeen seen;
    ModalHandler welcome;
    ModalHandler next;
    welcome.OnNext([&](QWidget*) {
      next.OnNext([&](QWidget* modal) {
        if (mainShown != nullptr) *mainShown = CaPr01F->isVisible() && !SplashF->isVisible();
        uitest::RecordBox(seen)(modal);
      });
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
    if (!QTest::qWaitFor([&] { return welcome.Handled(); }, 10000)) return false;
    uitest::DeliverQueuedEvents();
    if (said != nullptr) *said = seen;
    if ((said == nullptr && seen.seen) || QApplication::activeModalWidget() != nullptr) return false;
    CaPr01F->activateWindow();
    return QTest::qWaitFor([] { return CaPr01F->isActiveWindow(); }, 10000);
  }

  // The corner shows the text, whole or (where the room the menus leave is
  // too short, which differs from system to system) shortened, all of it in
  // view, and the window is as the layout has it.
  void CheckTheCorner(const QString& whole) {
    auto* menuBar = Main<QMenuBar>("MainMenu1");
    QLabel* corner = Corner();
    QVERIFY(corner != nullptr && corner->isVisible());
    if (corner->text() != whole) {
      // The decimals written short, or the name shortened in the middle: its
      // start and the arithmetic in view, and the whole in the tooltip.
      const QString shown = corner->text();
      const QString arithmetic = whole.mid(whole.lastIndexOf(' '));
      QVERIFY2(shown != whole && shown.startsWith(whole.left(2)) && shown.endsWith(arithmetic), qPrintable(shown));
      QVERIFY2(shown.count(QChar(0x2026)) == 1 || shown.contains(" dp ") || shown.contains(" whole "),
               qPrintable(shown));
      QVERIFY(corner->fontMetrics().horizontalAdvance(shown) < corner->fontMetrics().horizontalAdvance(whole));
      QCOMPARE(corner->toolTip().section('\n', 0, 0), whole);
    } else {
      QCOMPARE(corner->text(), whole);
      QCOMPARE(corner->toolTip().section('\n', 0, 0), QString(whole.endsWith("not current") ? whole : QString()));
    }
    // What "not current" means is in the tooltip.
    QCOMPARE(corner->toolTip().contains("\nThe results are of the range last calculated"),
             whole.endsWith("not current"));
    QVERIFY(corner->sizeHint().width() <= corner->width());
    QVERIFY(menuBar->rect().contains(corner->geometry()));

    QMenuBar bare;
    bare.setFont(menuBar->font());
    for (const char* title : {"&File", "&Options", "&Help"}) bare.addMenu(title);
    QCOMPARE(menuBar->height(), bare.sizeHint().height());
    QCOMPARE(Main<QWidget>("centralwidget")->geometry(), QRect(QPoint(0, menuBar->height()), kClientSize));
    QCOMPARE(CaPr01F->size(), kClientSize + QSize(0, menuBar->height()));
    const QRect help = menuBar->actionGeometry(Main<QMenu>("Help1")->menuAction());
    QVERIFY(menuBar->rect().contains(help));
    QVERIFY(help.right() < corner->geometry().left());
    const auto* extension = menuBar->findChild<QToolButton*>();
    QVERIFY2(extension == nullptr || !extension->isVisible(), "a menu is hidden behind the extension button");
  }

  bool MakeAtSettingsPlace(TKind kind, const QByteArray& contents) {
    const QString file = SettingsFile();
    switch (kind) {
      case TKind::File:
        return WriteFile(file, contents);
      case TKind::Folder:
        return QDir().mkpath(file);
#ifndef _WIN32
      case TKind::Fifo:
        return QDir().mkpath(QFileInfo(file).path()) && ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0;
      case TKind::Unreadable:
        return WriteFile(file, contents) && QFile::setPermissions(file, QFile::WriteOwner);
#endif
      default:
        return false;
    }
  }

  // Opens the editor from the menu and hands it to `edit`.
  void Edit(const std::function<void(QWidget*)>& edit) {
    ModalHandler handler;
    handler.OnNext(edit);
    Main<QAction>("Instruments1")->trigger();
    QVERIFY(handler.Handled());
    QTRY_VERIFY(CaPr01F->isActiveWindow());
  }

  // Saves the levels in `path` through the dialog that `open` brings up
  // (File > Save Levels As... unless given); the file the dialog offered is
  // in `offered`.
  void SaveAs(const QString& path, QString* offered = nullptr, const std::function<void()>& open = {}) {
    ModalHandler handler;
    QString caption;
    handler.OnNext([&](QWidget* dialog) {
      caption = dialog->windowTitle();
      auto* files = qobject_cast<QFileDialog*>(dialog);
      QVERIFY(files != nullptr);
      if (offered != nullptr) *offered = files->selectedFiles().value(0);
      TypeFileName(*files, path);
      static_cast<QDialog*>(files)->accept();  // as its Save button does
    });
    if (open) open();
    else Main<QAction>("SaveLevelsAs1")->trigger();
    QVERIFY(handler.Handled());
    QCOMPARE(caption, QString("Save Levels As"));
  }

  uitest::ModalWatchdog watchdog_;
  QTemporaryDir localeDir_;
  QString localeFile_;
  std::unique_ptr<QTemporaryDir> settings_;
  QByteArray home_;
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::OptionsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "options_test.moc"
