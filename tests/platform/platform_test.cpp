#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/application.h"
#include "platform/custom_label.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/format_settings.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "tests/support/fakes.h"
#include "tests/support/tooltip.h"

namespace octaro::platform {
namespace {

// A message that already ends in a full stop gets no second one, as at
// start-up.
TEST(TApplication, ReportsEscapingErrorsWithAFullStopAndAbortsSilently) {
  fakes::RecordedErrors errors;
  bool ranAfter = false;
  // Four calls throw but only three messages are expected: EAbort leaves no trace, and the thrown
  // int, which is no std::exception, comes out as a general text. The last call shows that earlier
  // failures do not stop later work.
  Application().Guarded([] { throw std::runtime_error("Floating point overflow"); });
  Application().Guarded([] { throw EAbort(); });
  Application().Guarded([] { throw std::runtime_error("The High Value must be greater than the Low Value."); });
  Application().Guarded([] { throw 42; });
  Application().Guarded([&] { ranAfter = true; });
  EXPECT_EQ(errors.Messages,
            (std::vector<std::string>{"Floating point overflow.", "The High Value must be greater than the Low Value.",
                                      "Unknown error."}));
  EXPECT_TRUE(ranAfter);
}

// A handler as Qt calls it: with its sender, and what escapes it reported
// instead of reaching Qt, so that the next click is handled as well.
TEST(Guarded, GivesAHandlerItsSenderAndReportsWhatEscapes) {
  struct THandlers {
    std::vector<QObject*> Senders;
    void Click(QObject* sender) {
      Senders.push_back(sender);
      if (Senders.size() == 1) throw std::runtime_error("Link failed");
    }
  } handlers;
  fakes::RecordedErrors errors;
  QPushButton button;
  QObject::connect(&button, &QPushButton::clicked, Guarded(&handlers, &THandlers::Click, &button));
  button.click();
  button.click();
  EXPECT_EQ(handlers.Senders, (std::vector<QObject*>{&button, &button}));
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"Link failed."});
}

TEST(FitForBox, ShortensOnlyWhatCannotFit) {
  const QString message = "The High Value must be greater than the Low Value.";
  EXPECT_EQ(FitForBox(message), message);
  const QString run = QString(40, '1') + QString(40, '2');
  EXPECT_EQ(FitForBox("'" + run + "' is not a valid floating point value."),
            "'" + QString(22, '1') + QString("\u2026") + QString(23, '2') + "' is not a valid floating point value.");
  // A file name is never cut where its folders fit a line, and nothing
  // invisible goes into it: a Windows name is broken after a backslash where
  // a line would be too long, one with slashes is left to the box's layout.
  EXPECT_EQ(
      FitForBox("The settings file C:\\Users\\AlexandraLindqvist\\AppData\\Roaming\\Octaro\\octaro.ini was read."),
      "The settings file C:\\Users\\AlexandraLindqvist\\AppData\\Roaming\\\nOctaro\\octaro.ini was read.");
  const QString folders = "C:\\" + QString(40, 'a') + "\\" + QString(40, 'b') + "\\" + QString(40, 'c') + "\\x.ini";
  EXPECT_EQ(FitForBox(folders),
            "C:\\" + QString(40, 'a') + "\\\n" + QString(40, 'b') + "\\\n" + QString(40, 'c') + "\\x.ini");
  EXPECT_EQ(FitForBox("/home/" + run + "/octaro.ini"),
            "/home/" + QString(23, '1') + QString("\u2026") + QString(23, '2') + "/octaro.ini");
  const QString slashes = "/tmp/" + QString(40, 'a') + "/" + QString(40, 'b') + "/octaro.ini";
  EXPECT_EQ(FitForBox(slashes), slashes);
  for (const QString& fitted : {FitForBox(folders), FitForBox(slashes), FitForBox("/home/" + run)})
    EXPECT_FALSE(fitted.contains(QChar(0x200B)) || fitted.contains(QChar(0x00AD)) || fitted.contains(QChar(0x2060)));
  const QString words = QString("12 ").repeated(5000);
  EXPECT_EQ(FitForBox(words).size(), 1000);
  EXPECT_TRUE(FitForBox(words).startsWith("12 12 "));
  const QString smiles = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60);  // never a half surrogate pair
  const QString fitted = FitForBox(smiles);
  EXPECT_EQ(fitted.size() % 2, 1);
  EXPECT_EQ(QString(fitted).remove(QChar(0x2026)).toUcs4(), QString(fitted.size() / 2, 'x').toUcs4().fill(0x1F600));
}

// 32,767 digits, as a pasted price can be: the box stays on the screen and
// the words of the message stay readable.
TEST(ShowErrorBox, AHugeMessageStaysOnTheScreen) {
  const std::string message = "'" + std::string(32767, '7') + "' is not a valid floating point value.";
  QRect shown;
  QString text;
  QTimer poll;
  // ShowErrorBox returns only once the box is closed, so the box has to be examined from a timer
  // that fires while it is open. Until it is visible its geometry means nothing, hence the
  // repeated polling. If no box ever appeared, text would stay empty and the checks below would
  // fail.
  poll.callOnTimeout([&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
      shown = box->frameGeometry();
      text = box->text();
      box->accept();
    }
  });
  poll.start(20);
  ShowErrorBox("Octaro", message, nullptr);
  // The frame geometry includes the title bar and borders, so the whole window must fit, not just
  // its contents.
  EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(shown)) << shown.width() << "x" << shown.height();
  EXPECT_TRUE(text.startsWith("'7777")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("' is not a valid floating point value.")) << text.toStdString();
}

// A message wider than the box breaks into lines at blanks, and a long file
// name after its folders; a short one stays on one line.
TEST(ShowErrorBox, ALongMessageWrapsAShortOneDoesNot) {
  std::string sentences;
  for (int i = 0; i < 30; ++i) sentences += "The High Value must be greater than the Low Value. ";
  std::string deepFile = "The settings file C:";
  // Builds 350 characters of folders without a blank (ten of 8 characters, thirty of 9), so this
  // message can only wrap if breaks are possible inside the path.
  for (int i = 0; i < 40; ++i) deepFile += "\\folder" + std::to_string(i);
  deepFile += "\\octaro.ini could not be read.";
  const struct {
    std::string message;
    bool wraps;
  } cases[] = {{"The High Value must be greater than the Low Value.", false}, {sentences, true}, {deepFile, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Zero means that the message label was not found; it fails both the wrapping and the
    // single-line check.
    int lines = 0;
    QTimer poll;
    poll.callOnTimeout([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      // A message box can hold other labels, such as the one for its icon, so the right one is
      // found by its text. Rounding makes up for the missing leading: with a spacing of 16 and a
      // leading of 1, three lines are 47 high, and 47 / 16 rounds to 3.
      for (const QLabel* label : box->findChildren<QLabel*>())
        if (label->text() == box->text()) {
          // The last line has no leading below it.
          lines = qRound(static_cast<double>(label->height()) / label->fontMetrics().lineSpacing());
        }
      box->accept();
    });
    poll.start(20);
    ShowErrorBox("Octaro", c.message, nullptr);
    if (c.wraps) EXPECT_GE(lines, 5);
    else EXPECT_EQ(lines, 1);
  }
}

TEST(TScreen, CursorTableReplacesRemovesAndFallsBackToTheArrow) {
  TScreen screen;
  EXPECT_EQ(screen.Cursor(7).shape(), Qt::ArrowCursor);
  screen.SetCursor(7, QCursor(Qt::PointingHandCursor));
  EXPECT_EQ(screen.Cursor(7).shape(), Qt::PointingHandCursor);
  screen.SetCursor(7, QCursor(Qt::CrossCursor));
  EXPECT_EQ(screen.Cursor(7).shape(), Qt::CrossCursor);
  // An empty optional removes the entry, so the number behaves again as if it had never been set.
  screen.SetCursor(7, std::nullopt);
  EXPECT_FALSE(screen.HasCursor(7));
  EXPECT_EQ(screen.Cursor(7).shape(), Qt::ArrowCursor);
  EXPECT_FALSE(LoadCursorResource(4242).has_value());
}

// The caption, the font and the hint are the label's own text, font and
// tooltip; ShowAccelChar and ShowHint decide only how they show.
TEST(TCustomLabel, KeepsItsStateInTheLabelItself) {
  TCustomLabel label(nullptr);
  EXPECT_TRUE(label.ShowAccelChar());
  label.SetCaption("R&D");
  EXPECT_EQ(label.text(), "R&D");
  const int marked = label.width();  // the "&" marks the D
  label.SetShowAccelChar(false);
  EXPECT_EQ(label.Caption(), "R&D");
  // The label is in no layout and not yet shown, so the setters themselves must have resized it
  // for the two widths to differ.
  EXPECT_GT(label.width(), marked);  // now it shows

  TFont heading{DesignedFont(19), clMaroon};
  heading.Font.setBold(true);
  heading.Font.setUnderline(true);
  label.SetFont(heading);
  EXPECT_EQ(label.Font(), heading);
  EXPECT_EQ(label.font().pixelSize(), 19);
  EXPECT_TRUE(label.font().bold() && label.font().underline());
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(128, 0, 0));
  // This goes through Qt's own setter, past SetFont, so a separately kept copy of the font would
  // now be out of date.
  label.setFont(QFont("MS Sans Serif", 12));
  EXPECT_EQ(label.Font().Font, label.font());  // one truth: what the label has
}

TEST(TCustomLabel, HintIsShownOnlyWithShowHint) {
  TCustomLabel label(nullptr);
  label.SetHint("www.example.com/");
  EXPECT_EQ(label.Hint(), "www.example.com/");
  label.show();
  EXPECT_EQ(test::ShownToolTip(label), "");
  label.SetShowHint(true);
  EXPECT_EQ(test::ShownToolTip(label), "www.example.com/");
}

#ifndef _WIN32
// The window re-reads the locale file whenever it changes; what is wrong in
// it is told once a run, not at every change, and what is new is told too.
TEST(TFormatSettings, TellsEachProblemOfTheLocaleFileOnce) {
  QTemporaryDir folder;
  const QString path = folder.filePath("locale");
  const auto write = [&](const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
  };
  write("LANG=C\nLANG de\n");
  qputenv("OCTARO_SYSTEM_LOCALE_FILE", path.toLocal8Bit());
  std::vector<std::string> told;
  {
    TFormatSettings settings([&](const std::string& message) { told.push_back(message); });
    const std::string line2 = path.toStdString() + ", line 2: not understood, skipped: 'LANG de'";
    EXPECT_EQ(told, std::vector<std::string>{line2});
    write("LANG=C\nLANG de\nLC_NUMERIC de\n");
    const std::string line3 = path.toStdString() + ", line 3: not understood, skipped: 'LC_NUMERIC de'";
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.size() >= 2; }, 10000));
    write("LANG=C\nLANG de\nLC_NUMERIC de\nLC_ALL\n");
    const std::string line4 = path.toStdString() + ", line 4: not understood, skipped: 'LC_ALL'";
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.size() >= 3; }, 10000));
    EXPECT_EQ(told, (std::vector<std::string>{line2, line3, line4}));
  }
  qunsetenv("OCTARO_SYSTEM_LOCALE_FILE");
}
#endif
// Whatever a layout says of its buttons (here: not auto-default), Enter
// presses the focused push button and the default one elsewhere, and a
// mnemonic has acted before the next key is read.
TEST(TForm, EnterPressesTheFocusedButtonAndAMnemonicActsAtOnce) {
  TForm form;
  auto* client = new QWidget;
  auto* ok = new QPushButton("OK", client);
  auto* apply = new QPushButton("&Apply", client);
  auto* wrap = new QCheckBox("&Wrap", client);
  apply->move(0, 30);
  wrap->move(0, 60);
  form.resize(200, 100);
  form.SetClient(client);
  ok->setDefault(true);
  std::vector<std::string> clicked;
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{ok, apply, wrap}) {
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    QObject::connect(button, &QAbstractButton::clicked,
                     [&clicked, button] { clicked.push_back(button->text().toStdString()); });
  }
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  apply->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  wrap->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicked, (std::vector<std::string>{"&Apply", "OK"}));
  EXPECT_TRUE(ok->isDefault());

  clicked.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(clicked, std::vector<std::string>{"&Wrap"});
  EXPECT_TRUE(wrap->isChecked());
  EXPECT_FALSE(wrap->isDown());
  EXPECT_EQ(QApplication::focusWidget(), wrap);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(clicked, (std::vector<std::string>{"&Wrap", "&Apply"}));
  EXPECT_FALSE(apply->isDown());
}

// The style named with Qt's -style stands under the program's own; Fusion
// where none is named or the named one does not exist.
TEST(ApplyStandardLook, TheNamedStyleStandsUnderTheProgramsOwn) {
  // Gives an empty name when the application's style is no proxy style, so the comparison fails
  // instead of dereferencing null.
  const auto base = [] {
    const auto* standard = qobject_cast<const QProxyStyle*>(QApplication::style());
    return standard != nullptr ? standard->baseStyle()->name() : QString();
  };
  ApplyStandardLook(*qApp, "Windows");
  EXPECT_EQ(base(), "windows");
  ApplyStandardLook(*qApp, "nonesuch");
  EXPECT_EQ(base(), "fusion");
  // The style belongs to the whole application, so this last call also leaves Fusion in place for
  // tests that run later.
  ApplyStandardLook(*qApp);
  EXPECT_EQ(base(), "fusion");
}

}  // namespace
}  // namespace octaro::platform
