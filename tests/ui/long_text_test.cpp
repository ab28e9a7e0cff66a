// The price fields with texts longer than they show: the X11 selection
// gets what a copy gets, replacing a shortened text can be undone, and a
// paste too long to be a price is refused. The selection, and a text that
// another program holds, need X11: on Linux this runs on Xvfb, elsewhere
// those cases are skipped.
#include <QCheckBox>
#include <QClipboard>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/startup.h"
#include "platform/edit.h"
#include "platform/held_text.h"
#include "tests/support/test_display.h"
#include "tests/support/test_settings.h"
#include "tests/ui/main_window.h"
#include "tests/ui/modal.h"
#include "ui/capr01.h"

namespace octaro {
namespace {

using platform::TEdit;
using uitest::BoxSeen;
using uitest::Main;
using uitest::ModalHandler;

// Longer than a price field shows whole: it shows "1222…2.5".
const QString kLong = "1" + QString(TEdit::kLongestShown, '2') + ".5";

enum class Selecting { Keys, Mouse };
// MiddleClick takes the X11 selection, while the other three take the clipboard. A test must put
// its text in the one its way of pasting reads.
enum class Pasting { CtrlV, ShiftInsert, Menu, MiddleClick };

// True on X11. Cases that need the selection ask this first and skip where there is none.
bool HasSelection() { return QGuiApplication::clipboard()->supportsSelection(); }

// The sizes pasted, and the message that refuses each (none: it is taken).
struct TSize {
  // Size counts bytes. The tests build their texts from the digit 7, which is one byte in UTF-8,
  // so a text of Size characters also has Size bytes.
  const char* Name;
  qint64 Size;
  const char* Refusal;
};
// The last two rows sit on either side of the limit: 1,048,576 bytes are taken, 1,048,577 are
// refused. The refusal shows the exact count as well because, rounded to one decimal, that size
// reads 1.0 MiB, the same as the limit.
const TSize kSizes[] = {
    {"64 MiB", qint64{64} << 20,
     "The text to paste has 67,108,864 bytes (64.0 MiB); a field takes at most 1,048,576 (1 MiB)."},
    {"one byte too many", TEdit::kLongestPaste + 1,
     "The text to paste has 1,048,577 bytes (1.0 MiB); a field takes at most 1,048,576 (1 MiB)."},
    {"the most a field takes", TEdit::kLongestPaste, ""},
};

#ifdef Q_OS_UNIX
// Another program, started and stopped without QProcess: under qemu-user
// QProcess cannot start one (the emulator refuses its clone() flags).
class TOtherProgram {
 public:
  explicit TOtherProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // argv borrows the strings' own memory and so must not outlive `arguments`. The const_cast is
    // there because posix_spawnp takes char* const[]; it does not write to the strings.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument array has to end in a null pointer, since no count is passed along.
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
  }
  ~TOtherProgram() {
    // Zero marks a program that did not start. Without this return, kill(0, SIGTERM) would signal
    // the test's own process group.
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // A copy would hold the same process id, and both destructors would then signal and wait for it.
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;
  bool Started() const { return pid_ != 0; }

 private:
  pid_t pid_ = 0;
};

// How many bytes a command writes on its standard output, or -1 when it
// cannot be run or fails.
qint64 OutputSize(const std::string& command) {
  // popen runs the command through the shell, so a path in it needs quoting by the caller.
  FILE* output = ::popen(command.c_str(), "r");
  if (output == nullptr) return -1;
  qint64 size = 0;
  char buffer[65536];
  // Reads up to the end of the output, counting the bytes and dropping them. A command that writes
  // more than the pipe holds could not finish if nobody read it.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;) size += static_cast<qint64>(got);
  // pclose waits for the command and returns its exit status. A command the shell cannot find ends
  // with a status other than 0 and so gives -1, not a size of 0.
  return ::pclose(output) == 0 ? size : -1;
}
#endif

// Selects the field's whole text, either with Ctrl+A or by dragging from 3 pixels inside the left
// edge to 3 pixels inside the right edge at half height.
void Select(TEdit& field, Selecting how) {
  field.setFocus();
  if (how == Selecting::Keys) {
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    return;
  }
  const int middle = field.height() / 2;
  QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(3, middle));
  QTest::mouseMove(&field, QPoint(field.width() - 3, middle));
  QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(field.width() - 3, middle));
}

// An item of a field's menu, by the caption the toolkit gives it.
void Choose(TEdit& field, const char* caption) {
  const auto menu = field.ContextMenu();
  const QString wanted = QCoreApplication::translate("QLineEdit", caption);
  for (QAction* item : menu->actions()) {
    // An item's text may carry its shortcut after a tab: "&Paste\tCtrl+V" is compared as "&Paste".
    // The caption passed in therefore needs its ampersand but no shortcut.
    if (item->text().section('\t', 0, 0) == wanted) {
      item->trigger();
      return;
    }
  }
  QFAIL(qPrintable("no " + wanted + " in the menu"));
}

void Paste(TEdit& field, Pasting how) {
  switch (how) {
    case Pasting::CtrlV:
      QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
      break;
    case Pasting::ShiftInsert:
      QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Pasting::Menu:
      Choose(field, "&Paste");
      break;
    case Pasting::MiddleClick:
      // With no position given, the click lands in the middle of the field.
      QTest::mouseClick(&field, Qt::MiddleButton);
      break;
  }
}

}  // namespace

// One main window serves the whole run: initTestCase opens it and cleanupTestCase destroys it. Qt
// Test calls init before each data row and cleanup after it, so what a test changes in the window
// or the clipboard has to be put back in init.
class LongTextTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(localeDir_.isValid());
    // The locale file has to be in place before the window is opened, because the program learns
    // its path from an environment variable that is set here.
    QVERIFY(uitest::UseLocaleFile(localeDir_.filePath("locale"), "LANG=C\n"));
    QVERIFY(uitest::OpenMainWindow());
  }

  void init() {
    CaPr01F->activateWindow();
    QTRY_VERIFY(CaPr01F->isActiveWindow());
    Main<QRadioButton>("optBull")->setChecked(true);
    // The range expected as "12" in the middle click test depends on this box: checked, it gives
    // whole numbers.
    Main<QCheckBox>("chkRound")->setChecked(true);
    for (const char* field : {"txtHigh", "txtLow", "txtStart"}) Main<TEdit>(field)->SetText({});
    for (const char* field : uitest::kResultFields) Main<TEdit>(field)->SetText({});
    // Text left by an earlier row could make a paste or a wait for another program's text succeed
    // wrongly.
    QGuiApplication::clipboard()->clear();
    if (HasSelection()) QGuiApplication::clipboard()->clear(QClipboard::Selection);
  }

  void cleanup() {
    // TakeFired also resets the flag, so a window the watchdog closed fails one test and not the
    // ones after it.
    QVERIFY2(!watchdog_.TakeFired(), "a modal window stayed open and was closed by the watchdog");
    QVERIFY2(uitest::CloseLeftoverModals(), "a modal window was left open");
  }

  void cleanupTestCase() { DestroyForms(); }

  void selectingPutsWhatACopyGivesInTheSelection_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Selecting>("how");
    QTest::addColumn<QString>("selected");
    // Three texts, each selected in two ways, make six rows. In each the expected selection is the
    // text that was set, not the shortened or padded form on the screen.
    for (const auto& [name, how] : {std::pair{"by keys", Selecting::Keys}, std::pair{"by mouse", Selecting::Mouse}}) {
      QTest::addRow("a shortened price, %s", name) << "txtLow" << kLong << how << kLong;
      QTest::addRow("a padded result, %s", name) << "txt500"
                                                 << "110" << how << "110";
      QTest::addRow("a result too wide for its field, %s", name) << "txt125"
                                                                 << "1029320.99" << how << "1029320.99";
    }
  }

  void selectingPutsWhatACopyGivesInTheSelection() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(Selecting, how);
    QFETCH(QString, selected);
    if (!HasSelection()) QSKIP("this desktop has no selection besides the clipboard");
    auto* edit = Main<TEdit>(qPrintable(field));
    edit->SetText(text);
    Select(*edit, how);
    QVERIFY(edit->hasSelectedText());
    // Checked before Ctrl+C, so that selecting alone must have filled the selection.
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), selected);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
  }

  // A middle click pastes a shortened price whole, which the calculation
  // reads as the number it is.
  void aShortenedPriceMovesWholeByMiddleClick() {
    if (!HasSelection()) QSKIP("this desktop has no selection besides the clipboard");
    // The text is three characters longer than a field shows whole, yet its value is simply 12.
    // With a low of 0 the range is 12 - 0 = 12; a text pasted with its "…" would not compare equal
    // to `high`.
    const QString high = "12." + QString(TEdit::kLongestShown, '0');
    Main<TEdit>("txtStart")->SetText(high);
    Select(*Main<TEdit>("txtStart"), Selecting::Mouse);
    QTest::mouseClick(Main<TEdit>("txtHigh"), Qt::MiddleButton);
    QCOMPARE(Main<TEdit>("txtHigh")->Text(), high);
    uitest::TypeInto("txtLow", "0");
    QTest::keyClick(Main("txtLow"), Qt::Key_Return);
    QCOMPARE(Main<TEdit>("txtRange")->Text(), QString("12"));
  }

  void replacingAShortenedTextCanBeUndone_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("Backspace") << kLong << QKeySequence(Qt::Key_Backspace) << ""
                               << "";
    QTest::newRow("Delete") << kLong << QKeySequence(Qt::Key_Delete) << ""
                            << "";
    QTest::newRow("typing") << kLong << QKeySequence(Qt::Key_7) << ""
                            << "7";
    QTest::newRow("pasting") << kLong << QKeySequence(QKeySequence::Paste) << "8.5"
                             << "8.5";
    QTest::newRow("cutting") << kLong << QKeySequence(QKeySequence::Cut) << ""
                             << "";
    // The other way round: the text starts short and becomes shortened by the paste, so undo has
    // to bring back a field that shows its text whole.
    QTest::newRow("pasting a long text after a short one")
        << "12" << QKeySequence(QKeySequence::Paste) << kLong << "12" + kLong;
  }

  void replacingAShortenedTextCanBeUndone() {
    QFETCH(QString, before);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    auto* low = Main<TEdit>("txtLow");
    low->SetText(before);
    low->setFocus();
    // Puts the caret at the end with nothing selected. The paste after "12" is thus appended, and
    // on a shortened text even Delete, with nothing behind the caret, is expected to empty the
    // field.
    low->end(false);
    if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
    QTest::keySequence(low, keys);
    QCOMPARE(low->Text(), after);
    // The second round shows that a redo can itself be undone, and that undoing it leaves the redo
    // in place.
    for (int round = 0; round < 2; ++round) {
      QTest::keySequence(low, QKeySequence::Undo);
      QCOMPARE(low->Text(), before);
      // kLong has kLongestShown + 3 characters and must be shortened again after undo; "12" must
      // not be.
      QCOMPARE(low->IsShortened(), before.size() > TEdit::kLongestShown);
      QCOMPARE(Main<TEdit>("txtStart")->Text(), before);  // the start price follows, whole
      QTest::keySequence(low, QKeySequence::Redo);
      QCOMPARE(low->Text(), after);
      QCOMPARE(Main<TEdit>("txtStart")->Text(), after);
    }
    // The menu's Undo does what Ctrl+Z does.
    if (!low->IsShortened()) {
      // The loop ended on a redo, so the field holds `after` and there is a step to undo.
      Choose(*low, "&Undo");
      QCOMPARE(low->Text(), before);
    }
  }

  void aPasteTooLongIsRefused_data() {
    QTest::addColumn<Pasting>("how");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");
    const std::pair<const char*, Pasting> ways[] = {{"Ctrl+V", Pasting::CtrlV},
                                                    {"Shift+Insert", Pasting::ShiftInsert},
                                                    {"the menu's Paste", Pasting::Menu},
                                                    {"a middle click", Pasting::MiddleClick}};
    // Four ways by three sizes give twelve rows.
    for (const auto& [way, how] : ways) {
      for (const TSize& size : kSizes)
        QTest::addRow("%s by %s", size.Name, way) << how << size.Size << QString(size.Refusal);
    }
  }

  void aPasteTooLongIsRefused() {
    QFETCH(Pasting, how);
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    const bool selection = how == Pasting::MiddleClick;
    if (selection && !HasSelection()) QSKIP("this desktop has no selection besides the clipboard");
    uitest::TypeInto("txtLow", "12.5");
    auto* low = Main<TEdit>("txtLow");
    const QString pasted(static_cast<qsizetype>(size), '7');
    QGuiApplication::clipboard()->setText(pasted, selection ? QClipboard::Selection : QClipboard::Clipboard);
    // The handler must be set before the paste: the message box runs its own event loop inside
    // Paste, and nothing after that call would run until the box is closed.
    ModalHandler handler;
    BoxSeen box;
    handler.OnNext(uitest::RecordBox(box));
    Paste(*low, how);
    if (refusal.isEmpty()) {
      QVERIFY(!box.seen);
      // The limit applies to the pasted text, not to what the field ends up with: here it holds
      // four characters more than the limit.
      QCOMPARE(low->Text(), "12.5" + pasted);
      return;
    }
    QVERIFY(box.seen);
    QCOMPARE(box.caption, QString("Octaro"));
    QCOMPARE(box.text, refusal);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(low->Text(), QString("12.5"));
    QCOMPARE(Main<TEdit>("txtStart")->Text(), QString("12.5"));
    QTest::keyClicks(low, "0");  // the field takes keys again
    QCOMPARE(low->Text(), QString("12.50"));
  }

  // Another program's text: its size comes first, and one too long is
  // refused before it crosses over. Its holder, asked for it, ends the
  // transfer as it began it: it hands it whole to the next program.
  void anotherProgramsTextIsMeasuredFirst_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");
    for (const TSize& size : kSizes) QTest::newRow(size.Name) << size.Size << QString(size.Refusal);
    // The null QString means "taken", just as "" does in kSizes, since the test asks isEmpty().
    QTest::newRow("a kilobyte") << qint64{1000} << QString();
  }

  void anotherProgramsTextIsMeasuredFirst() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("only X11 hands texts over from program to program on demand");
#ifdef Q_OS_UNIX
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (xclip.isEmpty()) QSKIP("xclip is not installed");
    QTemporaryFile text;
    QVERIFY(text.open());
    QCOMPARE(text.write(QByteArray(static_cast<qsizetype>(size), '7')), size);
    // xclip reads the file by its name, so bytes still in this process's buffer would be missing
    // from what it offers.
    QVERIFY(text.flush());
    // With -quiet xclip stays in the foreground. Otherwise it would go on in a background process
    // with another id, which the destructor could not stop. `holder` is declared after `text`, so
    // xclip is stopped before its file is deleted.
    const TOtherProgram holder(
        {xclip.toStdString(), "-quiet", "-selection", "clipboard", text.fileName().toStdString()});
    QVERIFY(holder.Started());
    QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasText());  // once xclip has taken the clipboard
    // A missing size becomes -1, which equals none of the sizes in the rows.
    QCOMPARE(platform::HeldTextSize(QClipboard::Clipboard).value_or(-1), size);

    uitest::TypeInto("txtLow", "12.5");
    auto* low = Main<TEdit>("txtLow");
    ModalHandler handler;
    BoxSeen box;
    handler.OnNext(uitest::RecordBox(box));
    QTest::keyClick(low, Qt::Key_V, Qt::ControlModifier);
    if (!refusal.isEmpty()) {
      QVERIFY(box.seen);
      QCOMPARE(box.text, refusal);
      QCOMPARE(low->Text(), QString("12.5"));
    } else {
      QVERIFY(!box.seen);
      QCOMPARE(low->Text(), "12.5" + QString(static_cast<qsizetype>(size), '7'));
    }
    // Asks xclip again after the paste or the refusal. The full byte count shows that it still
    // holds the text and hands it over whole; a failed command gives -1.
    QCOMPARE(OutputSize("'" + xclip.toStdString() + "' -o -selection clipboard"), size);
#endif
  }

 private:
  // Being a member, it watches from before the first window opens until the run ends.
  uitest::ModalWatchdog watchdog_;
  QTemporaryDir localeDir_;
};

}  // namespace octaro

// The display and settings are set up before the application object, which picks its platform when
// it is made. The test comes after it because its watchdog starts a timer in its constructor.
int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  octaro::test::UseNoSettings();
  octaro::platform::TQtApplication app(argc, argv);
  octaro::LongTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "long_text_test.moc"
