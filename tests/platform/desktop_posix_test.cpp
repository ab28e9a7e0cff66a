// The desktop hive and the shell against a real (temporary) desktop: XDG
// folders with a logging browser registered, or with nothing registered.
// Run as "desktop_posix_test browser|empty": GIO reads the folders once
// per process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "controls/mdURLLabel.h"
#include "platform/registry.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

bool withBrowser = false;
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
  if (withBrowser) {
    const fs::path logger = desktop / "log-uri.sh";
    Write(logger, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (desktop / "opened.log").string() + "'\n");
    fs::permissions(logger, fs::perms::owner_all);
    for (const char* name : {"logbrowser", "logmail"}) {
      Write(desktop / "data" / "applications" / (std::string(name) + ".desktop"),
            "[Desktop Entry]\nType=Application\nName=" + std::string(name) + "\nExec=" + logger.string() +
                " %u\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/mailto;\n");
    }
    Write(desktop / "config" / "mimeapps.list",
          "[Default Applications]\ntext/html=logbrowser.desktop\nx-scheme-handler/http=logbrowser.desktop\n"
          "x-scheme-handler/mailto=logmail.desktop\n");
  }
  ::setenv("XDG_DATA_HOME", (desktop / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (desktop / "config").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (desktop / "system-data").c_str(), 1);
  ::setenv("XDG_CONFIG_DIRS", (desktop / "system-config").c_str(), 1);
}

std::string OpenedLog() {
  std::ifstream in(desktop / "opened.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Desktop, HiveAnswersFromTheMimeDatabase) {
  octaro::platform::TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\.html"));
  EXPECT_EQ(registry.ReadDefaultString(), "text/html");
  EXPECT_FALSE(registry.OpenKey("\\.html\\shell\\open\\command"));
  EXPECT_EQ(registry.OpenKey("\\text/html\\shell\\open\\command"), withBrowser);
  if (withBrowser) {
    EXPECT_NE(registry.ReadDefaultString().find("log-uri.sh"), std::string::npos);
  }
  EXPECT_EQ(octaro::platform::Shell().MailProgramAvailable(), withBrowser);
}

TEST(Desktop, WebLinkLooksAndOpensAsTheDesktopAllows) {
  octaro::TmdURLLabel label(nullptr);
  label.SetURL("www.example.com/");
  label.show();
  EXPECT_EQ(label.Font().Color == octaro::platform::clBlue, withBrowser);
  EXPECT_EQ(label.font().underline(), withBrowser);
  EXPECT_EQ(label.cursor().shape(), withBrowser ? Qt::BitmapCursor : Qt::ArrowCursor);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
  if (withBrowser) {
    QTRY_COMPARE_WITH_TIMEOUT(OpenedLog(), std::string("http://www.example.com/\n"), 10000);
  } else {
    QTest::qWait(500);
    EXPECT_EQ(OpenedLog(), "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  withBrowser = argc > 1 && std::string(argv[1]) == "browser";
  MakeDesktop();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  fs::remove_all(desktop);
  return status;
}
