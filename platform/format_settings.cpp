#include "platform/format_settings.h"

#include <QFileInfo>

#include "platform/system_locale.h"

namespace octaro::platform {

TFormatSettings::TFormatSettings() {
  const QFileInfo file(QString::fromStdString(SystemLocaleFile()));
  // The folder too: editors and update-locale replace the file rather than
  // write into it, and the file may not exist yet.
  watcher_.addPath(file.absolutePath());
  if (file.exists()) watcher_.addPath(file.absoluteFilePath());
  const auto reread = [this, path = file.absoluteFilePath()] {
    if (QFileInfo::exists(path) && !watcher_.files().contains(path)) watcher_.addPath(path);
    Read();
  };
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, reread);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, reread);
  Read();
}

void TFormatSettings::Read() { decimalSeparator_ = ReadSystemDecimalSeparator().Separator; }

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace octaro::platform
