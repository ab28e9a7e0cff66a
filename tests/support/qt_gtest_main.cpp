// GoogleTest main for tests that need widgets: a Qt application on the
// tests' display.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/test_display.h"

int main(int argc, char** argv) {
  octaro::test::UseTestDisplay();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
