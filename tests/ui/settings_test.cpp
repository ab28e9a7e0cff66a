// The settings file as the window shares it: with a second window, with a
// hand that edits it meanwhile, through a symbolic link; a file that may
// not be replaced (read-only, a FIFO), a full disk; and an editor that
// refuses what the file could not hold.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/small_disk.h"
#endif

#include "app/startup.h"
#include "system/own_sets.h"
#include "system/settings_file.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"

namespace octaro {
namespace {

using test::Contents;
using test::WriteFile;

namespace fs = std::filesystem;
using uitest::BoxSeen;
using uitest::CheckedInstrument;
using uitest::InstrumentNames;
using uitest::Main;
using uitest::ModalHandler;
using uitest::Pick;

const QStringList kReadyMade{"Standard", "EUR/USD", "USD/JPY", "ES", "CL", "ZN"};

fs::path SettingsPath() { return system::SettingsFilePath(); }
QString SettingsFile() { return QString::fromStdU16String(SettingsPath().u16string()); }

QStringList SavedNames() {
  QStringList names;
  for (const system::TInstrument& instrument : system::ReadSettings(SettingsPath()).Instruments)
    names << QString::fromStdString(instrument.Name);
  return names;
}

// Adds an instrument of that name in the Instruments editor that `open`
// opens, as a user does; a box that follows OK is recorded in `said`.
void AddInstrument(const std::function<void()>& open, const QString& name, BoxSeen* said = nullptr) {
  ModalHandler handler, next;
  handler.OnNext([&](QWidget* editor) {
    auto* list = editor->findChild<QListWidget*>("lstInstruments");
    list->setCurrentRow(list->count() - 1);
    QTest::mouseClick(editor->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtName"), name);  // over the name selected
    if (said != nullptr) next.OnNext(uitest::RecordBox(*said));
    QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  });
  open();
  QVERIFY(handler.Handled());
}

// The windows made and shown as a run makes them, past the welcome dialog;
// the box that follows it is recorded in `said`.
bool StartWithABox(BoxSeen& said) {
  if (!uitest::CreateWindows()) return false;
  ModalHandler welcome, next;
  welcome.OnNext([&](QWidget*) {
    next.OnNext(uitest::RecordBox(said));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
  if (!QTest::qWaitFor([&] { return said.seen && QApplication::activeModalWidget() == nullptr; }, 10000)) return false;
  CaPr01F->activateWindow();
  return QTest::qWaitFor([] { return CaPr01F->isActiveWindow(); }, 10000);
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with windows not made yet and a settings folder of its
  // own with nothing in it.
  void init() {
    settings_ = std::make_unique<QTemporaryDir>();
    QVERIFY(settings_->isValid());
    test::UseSettingsFolder(settings_->path());
  }

  void cleanup() {
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
    DestroyForms();
#ifndef _WIN32
    disk_.reset();
#endif
  }

  // Two windows, each adding one: both kept; each learns of the other's at
  // its next menu opening or save, and a pick keeps both.
  void twoWindowsKeepEachOthersChanges() {
    QVERIFY(uitest::OpenMainWindow());
    Pick("ES");
    TCaPr01F other;  // a second Octaro, started now
    other.UseSettings(SettingsPath(), system::ReadSettings(SettingsPath()));

    AddInstrument([] { Main<QAction>("Instruments1")->trigger(); }, "FromWindow1");
    AddInstrument([&] { other.findChild<QAction*>("Instruments1")->trigger(); }, "FromWindow2");
    QCOMPARE(SavedNames(), (kReadyMade + QStringList{"FromWindow1", "FromWindow2"}));
    // The second saw the first's at its save.
    QCOMPARE(InstrumentNames(&other), (kReadyMade + QStringList{"FromWindow1", "FromWindow2"}));
    QCOMPARE(InstrumentNames(), (kReadyMade + QStringList{"FromWindow1"}));

    Pick("CL");
    QCOMPARE(SavedNames(), (kReadyMade + QStringList{"FromWindow1", "FromWindow2"}));
    QCOMPARE(InstrumentNames(), (kReadyMade + QStringList{"FromWindow1", "FromWindow2"}));
    QCOMPARE(system::ReadSettings(SettingsPath()).Active, std::string("CL"));
    // Each window keeps its own pick.
    QCOMPARE(CheckedInstrument(&other), QString("ES"));
    QVERIFY(!QFileInfo::exists(SettingsFile() + ".bak"));
  }

  // A change made in the file by hand while the window runs survives the
  // window's next save, and is in the Options menu when it opens next, by
  // the keyboard too.
  void aHandEditIsNeverLost() {
    QVERIFY(uitest::OpenMainWindow());
    Pick("ES");
    QByteArray text = Contents(SettingsFile());
    text.insert(text.indexOf("size="), "9\\name=ByHand\n9\\decimals=3\n9\\colour=blue\n");
    text += "\n[window]\nfuturekey=1\n";
    QVERIFY(WriteFile(SettingsFile(), text));
    Pick("CL");
    QCOMPARE(SavedNames(), (kReadyMade + QStringList{"ByHand"}));
    QVERIFY(Contents(SettingsFile()).contains("\\colour=blue\n"));
    QVERIFY(Contents(SettingsFile()).endsWith("\n[window]\nfuturekey=1\n"));

    text = Contents(SettingsFile()).replace("name=ZN", "name=ZN by hand");
    QVERIFY(WriteFile(SettingsFile(), text));
    QTest::keyClick(CaPr01F, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), uitest::Options());
    QCOMPARE(InstrumentNames(), (QStringList{"Standard", "EUR/USD", "USD/JPY", "ES", "CL", "ZN by hand", "ByHand"}));
    QCOMPARE(CheckedInstrument(), QString("CL"));
    QTest::keyClick(uitest::Options(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(Main<QLabel>("lblInstrument")->text(), QString("CL \u00B7 tick 0.01 \u00B7 decimal"));
    QVERIFY(!QFileInfo::exists(SettingsFile() + ".bak"));
  }

  // What the window cannot replace is said, and left as it was; the change
  // holds for the run.
  void aFileThatMayNotBeReplacedIsLeftAsItWas_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only") << "read-only"
                               << "it is read-only";
#ifndef _WIN32
    QTest::newRow("a FIFO") << "FIFO"
                            << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("on a full disk") << "full disk"
                                    << "the disk is full";
    QTest::newRow("on a disk nearly full") << "nearly full disk"
                                           << "the disk is full";
#endif
  }

  void aFileThatMayNotBeReplacedIsLeftAsItWas() {
    QFETCH(QString, what);
    QFETCH(QString, reason);
    // More than a nearly full disk has room for once written again.
    QByteArray old = "[General]\nactive=" + QByteArray(50, 'I') + "1\n\n[instruments]\n";
    for (int i = 1; i <= 90; ++i)
      old += QByteArray::number(i) + "\\name=" + QByteArray(50, 'I') + QByteArray::number(i) + "\n" +
             QByteArray::number(i) + "\\tick=0.01\n";
    old += "size=90\n";
#ifndef _WIN32
    if (what.endsWith("full disk")) {
      disk_ = std::make_unique<test::TSmallDisk>(SettingsPath().parent_path(), 64);
      if (!disk_->Mounted()) QSKIP(disk_->Why().c_str());
    }
#endif
    if (what == "FIFO") {
#ifndef _WIN32
      QVERIFY(QDir().mkpath(QFileInfo(SettingsFile()).path()));
      QCOMPARE(::mkfifo(SettingsPath().c_str(), 0644), 0);
#endif
    } else {
      QVERIFY(WriteFile(SettingsFile(), old));
    }
    if (what == "read-only")
      QVERIFY(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
#ifndef _WIN32
    if (what.endsWith("full disk")) QVERIFY(disk_->FillLeaving(what == "full disk" ? 0 : 8 * 1024));
#endif
    BoxSeen report;
    QVERIFY(what == "FIFO" ? StartWithABox(report) : uitest::OpenMainWindow());
    BoxSeen box;
    // Enough to pass what is left of the disk.
    AddInstrument([] { Main<QAction>("Instruments1")->trigger(); }, QString(60, 'N'), &box);
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, "The settings could not be saved in " + QDir::toNativeSeparators(SettingsFile()) + ": " +
                           reason + ". The change holds until Octaro ends.");
    QCOMPARE(InstrumentNames().last(), QString(60, 'N'));
    if (what == "FIFO") QVERIFY(fs::is_fifo(SettingsPath()));
    else QCOMPARE(Contents(SettingsFile()), old);
    QCOMPARE(QDir(QFileInfo(SettingsFile()).path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
             what.endsWith("full disk") ? QStringList({"filler", "octaro.ini"}) : QStringList("octaro.ini"));
    if (what == "read-only") QVERIFY(QFile::setPermissions(SettingsFile(), QFile::ReadOwner | QFile::WriteOwner));
  }

#ifndef _WIN32
  // Settings kept with the user's dotfiles, through a link: the link stays,
  // its target is written with its mode, and the copy of a file not read in
  // full is kept beside the link.
  void aLinkedFileStaysALink() {
    const QString dotfiles = settings_->filePath("dotfiles");
    QVERIFY(QDir().mkpath(dotfiles) && QDir().mkpath(QFileInfo(SettingsFile()).path()));
    const QString target = dotfiles + "/octaro.ini";
    const QByteArray old = "[instruments]\n1\\name=CL\n1\\tick=0.01\n2\\name=Bad\n2\\decimals=99\nsize=2\n";
    QVERIFY(WriteFile(target, old));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link("../dotfiles/octaro.ini", SettingsFile()));
    BoxSeen report;  // of the entry that was skipped
    QVERIFY(StartWithABox(report));
    QVERIFY2(report.text.contains("instrument 2 ('Bad')"), qPrintable(report.text));
    Pick("CL");
    QVERIFY(QFileInfo(SettingsFile()).isSymLink());
    QCOMPARE(QFileInfo(SettingsFile()).symLinkTarget(), QFileInfo(target).canonicalFilePath());
    QCOMPARE(system::ReadSettings(target.toStdString()).Active, std::string("CL"));
    QCOMPARE(fs::status(target.toStdString()).permissions(),
             fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    QCOMPARE(Contents(SettingsFile() + ".bak"), old);
    QVERIFY(!QFileInfo(SettingsFile() + ".bak").isSymLink());
    QCOMPARE(QDir(dotfiles).entryList(QDir::Files), QStringList("octaro.ini"));
  }
#endif

  // As many sets of 64 ratios, each with a caption of 64 characters, as the
  // settings file holds: the Level Sets editor refuses one more before OK,
  // and says why.
  void theEditorRefusesWhatTheFileCannotHold() {
    system::TSettings settings = system::DefaultSettings();
    QString caption(64, QChar(0x20AC));
    const auto add = [&] {
      system::TOwnSet set{{"Set " + std::to_string(settings.LevelSets.size() + 1), {}}, system::NewEntryId()};
      for (int ratio = 0; ratio < 64; ++ratio)
        set.Set.Ratios.push_back({"0.123456789012345678", caption.toStdString()});
      settings.LevelSets.push_back(set);
    };
    while (system::SettingsText(settings).size() <= system::kMaxSettingsFileBytes) add();
    settings.LevelSets.pop_back();
    const std::string text = system::SettingsText(settings);
    QVERIFY(WriteFile(SettingsFile(), QByteArray::fromStdString(text)));
    QVERIFY(uitest::OpenMainWindow());
    const int last = static_cast<int>(BuiltInLevelSets().size() + settings.LevelSets.size()) - 1;

    ModalHandler handler;
    QString fault, description;
    bool okBefore = false, okAfter = false, okAgain = false;
    handler.OnNext([&](QWidget* editor) {
      editor->findChild<QListWidget*>("lstSets")->setCurrentRow(last);
      auto* ok = editor->findChild<QPushButton*>("btnOK");
      okBefore = ok->isEnabled();
      QTest::mouseClick(editor->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);  // a copy of the last
      okAfter = ok->isEnabled();
      fault = editor->findChild<QLabel*>("lblSaveFault")->text();
      description = ok->accessibleDescription();
      QTest::keyClick(editor, Qt::Key_Return);  // OK, by its key: refused
      QTest::mouseClick(editor->findChild<QPushButton*>("btnRemove"), Qt::LeftButton);
      okAgain = ok->isEnabled();
      QTest::mouseClick(editor->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    Main<QAction>("LevelSets1")->trigger();
    QVERIFY(handler.Handled());
    QVERIFY(okBefore);
    QVERIFY(!okAfter);
    QVERIFY(okAgain);
    QVERIFY2(description.startsWith("The settings would take ") &&
                 description.endsWith(" bytes, more than the 1 MiB the settings file may hold."),
             qPrintable(description));
    QVERIFY2(!fault.isEmpty() && description.startsWith(fault.left(20)), qPrintable(fault));
    QCOMPARE(Contents(SettingsFile()), QByteArray::fromStdString(text));
  }

 private:
  uitest::ModalWatchdog watchdog_;
  std::unique_ptr<QTemporaryDir> settings_;
#ifndef _WIN32
  std::unique_ptr<test::TSmallDisk> disk_;
#endif
};

}  // namespace octaro

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::SettingsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "settings_test.moc"
