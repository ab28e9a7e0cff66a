#pragma once
// Where the tests' windows are drawn: offscreen on Linux, so that no X
// server is needed; on Windows on the desktop itself, the display the tests
// run on (wine's, on Xvfb). Call before the Qt application is made.
#include <QtGlobal>

namespace octaro::test {

inline void UseTestDisplay() {
#ifndef _WIN32
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

}  // namespace octaro::test
