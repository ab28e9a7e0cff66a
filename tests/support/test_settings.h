#pragma once
// Where the tests' programs keep their settings: never in the settings of
// the user who runs the tests.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#ifdef _WIN32
#include <cstdlib>
#endif

namespace octaro::test {

// The settings file goes into `folder`: <folder>/octaro/octaro.ini on Linux,
// <folder>\Octaro\octaro.ini on Windows.
inline void UseSettingsFolder(const QString& folder) {
#ifdef _WIN32
  // The program reads the variable from the UTF-16 environment.
  _wputenv_s(L"APPDATA", reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()));
#else
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
#endif
}

// An empty folder of its own for the process's life: no settings file, as
// for a user who has never changed a setting.
inline void UseNoSettings() {
  static const QTemporaryDir folder;
  UseSettingsFolder(folder.path());
}

}  // namespace octaro::test
