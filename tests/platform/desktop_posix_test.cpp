// The link label and the shell against a real (temporary) desktop: XDG
// folders with a logging browser registered, with nothing registered, or
// with a browser that GIO cannot start (it wants a terminal, and there is
// none on the PATH). Run as "desktop_posix_test browser|empty|unstartable":
// GIO reads the folders once per process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "controls/mdURLLabel.h"
#include "platform/shell.h"
#include "tests/support/fakes.h"

namespace fs = std::filesystem;

namespace {

enum class TDesktop { Browser, Empty, Unstartable };
TDesktop kind = TDesktop::Empty;
bool withBrowser = false;  // one that GIO can start
fs::path desktop;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void MakeDesktop() {
  desktop = fs::temp_directory_path() / ("octaro-desktop-" + std::to_string(::getpid()));
  fs::remove_all(desktop);
  fs::create_directories(desktop / "system-data");
  fs::create_directories(desktop / "system-config");
  // The MIME database, but none of this machine's applications.
  fs::create_directory_symlink("/usr/share/mime", desktop / "system-data" / "mime");
  if (kind != TDesktop::Empty) {
    const fs::path logger = desktop / "log-uri.sh";
    Write(logger, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (desktop / "opened.log").string() + "'\n");
    fs::permissions(logger, fs::perms::owner_all);
    const std::string terminal = kind == TDesktop::Unstartable ? "Terminal=true\n" : "";
    for (const char* name : {"logbrowser", "logmail"}) {
      Write(desktop / "data" / "applications" / (std::string(name) + ".desktop"),
            "[Desktop Entry]\nType=Application\nName=" + std::string(name) + "\nExec=" + logger.string() +
                " %u\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/mailto;\n" + terminal);
    }
    Write(desktop / "config" / "mimeapps.list",
          "[Default Applications]\ntext/html=logbrowser.desktop\nx-scheme-handler/http=logbrowser.desktop\n"
          "x-scheme-handler/mailto=logmail.desktop\n");
  }
  ::setenv("XDG_DATA_HOME", (desktop / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (desktop / "config").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (desktop / "system-data").c_str(), 1);
  ::setenv("XDG_CONFIG_DIRS", (desktop / "system-config").c_str(), 1);
  // No terminal program to be found; GIO's reasons untranslated.
  if (kind == TDesktop::Unstartable) ::setenv("PATH", (desktop / "system-data").c_str(), 1);
  ::setenv("LC_ALL", "C", 1);
}

// What the logging program was given since the last call, in order; the
// programs GIO starts run side by side, so their lines may come in any. The
// log is only ever appended to, and read up to its last whole line: a line
// written while it is read is taken by the next call, never lost.
std::vector<std::string> TakeOpened() {
  static std::size_t taken = 0;
  std::ifstream in(desktop / "opened.log", std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  for (std::size_t end; taken < log.size() && (end = log.find('\n', taken)) != std::string::npos; taken = end + 1) {
    lines.push_back(log.substr(taken, end - taken));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Waits for the addresses to be logged, whatever their order.
bool AwaitOpened(std::vector<std::string> expected) {
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> seen;
  return QTest::qWaitFor(
      [&] {
        for (std::string& line : TakeOpened()) seen.push_back(std::move(line));
        std::sort(seen.begin(), seen.end());
        return seen == expected;
      },
      10000);
}

// Both web page extensions are text/html, whose default application's
// command line is the open command; an extension the MIME database does
// not know has none.
TEST(Desktop, TheOpenCommandIsTheDefaultApplicationsCommandLine) {
  const bool withProgram = kind != TDesktop::Empty;
  for (const char* extension : {".html", ".htm"}) {
    SCOPED_TRACE(extension);
    const std::string command = octaro::GetShellOpenCommand(extension);
    EXPECT_EQ(command.find("log-uri.sh") != std::string::npos, withProgram) << command;
    EXPECT_EQ(command.empty(), !withProgram) << command;
  }
  EXPECT_EQ(octaro::GetShellOpenCommand(".octaro-unknown"), "");
  EXPECT_EQ(octaro::platform::Shell().MailProgramAvailable(), withProgram);
}

TEST(Desktop, WebLinkLooksAndOpensAsTheDesktopAllows) {
  const bool withProgram = kind != TDesktop::Empty;
  octaro::fakes::RecordedErrors errors;
  octaro::TmdURLLabel label(nullptr);
  label.SetURL("www.example.com/");
  label.show();
  EXPECT_EQ(label.Font().Color == octaro::platform::clBlue, withProgram);
  EXPECT_EQ(label.font().underline(), withProgram);
  EXPECT_EQ(label.cursor().shape(), withProgram ? Qt::BitmapCursor : Qt::ArrowCursor);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
  if (withBrowser) {
    EXPECT_TRUE(AwaitOpened({"http://www.example.com/"}));
    EXPECT_TRUE(errors.Messages.empty());
  } else {
    // GIO starts a program, or fails to, before the click returns: with
    // none it can start, a passive link says nothing, an active one says
    // why, and nothing is there to be logged later.
    EXPECT_EQ(errors.Messages.size(), kind == TDesktop::Unstartable ? 1U : 0U);
    EXPECT_EQ(TakeOpened(), std::vector<std::string>{});
  }
}

// A link (always one, whatever the desktop has) that the desktop cannot
// open says so, with GIO's reason; nothing is started.
TEST(Desktop, ALinkThatCannotBeOpenedSaysWhy) {
  const std::map<TDesktop, std::vector<std::string>> expected{
      {TDesktop::Browser, {}},
      {TDesktop::Empty,
       {"Cannot open 'http://www.example.com/': no program is set up to open http: addresses.",
        "Cannot open 'mailto:sales@example.com': no program is set up to open mailto: addresses."}},
      {TDesktop::Unstartable,
       {"Cannot open 'http://www.example.com/': Unable to find terminal required for application.",
        "Cannot open 'mailto:sales@example.com': Unable to find terminal required for application."}},
  };
  octaro::fakes::RecordedErrors errors;
  for (const char* address : {"www.example.com/", "sales@example.com"}) {
    octaro::TmdURLLabel label(nullptr);
    label.SetLabelType(octaro::TmdLabelType::Link);
    label.SetURL(address);
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
  }
  EXPECT_EQ(errors.Messages, expected.at(kind));
  if (withBrowser) {
    EXPECT_TRUE(AwaitOpened({"http://www.example.com/", "mailto:sales@example.com"}));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string asked = argc > 1 ? argv[1] : "";
  kind = asked == "browser" ? TDesktop::Browser : asked == "unstartable" ? TDesktop::Unstartable : TDesktop::Empty;
  withBrowser = kind == TDesktop::Browser;
  MakeDesktop();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  fs::remove_all(desktop);
  return status;
}
