// What the program keeps for the whole application (the cursor table, the
// number settings and their watch) goes with the Qt application that made
// it, and a later application gets its own. Under ASan this also shows that
// nothing of it is used or freed once Qt is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "controls/mdURLLabel.h"
#include "platform/format_settings.h"
#include "tests/support/test_display.h"

namespace octaro {
namespace {

TEST(ApplicationLifetime, TheCursorTableAndTheSettingsGoWithTheApplication) {
  test::UseTestDisplay();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    QPointer<platform::TScreen> screen;
    QPointer<platform::TFormatSettings> settings;
    {
      int argc = 1;
      char name[] = "lifetime_test";
      char* argv[] = {name, nullptr};
      QApplication application(argc, argv);
      screen = &platform::Screen();
      settings = &platform::FormatSettings();
      EXPECT_FALSE(screen->HasCursor(crHandPoint)) << "a table left from an earlier application";
      TmdURLLabel link(nullptr);
      link.SetLabelType(TmdLabelType::Link);
      EXPECT_EQ(link.cursor().bitmap().toImage(), screen->Cursor(crHandPoint).bitmap().toImage());
      EXPECT_FALSE(settings->DecimalSeparator().empty());
      EXPECT_EQ(&platform::Screen(), screen.data());
      EXPECT_EQ(&platform::FormatSettings(), settings.data());
    }
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(settings.isNull());
  }
}

}  // namespace
}  // namespace octaro
