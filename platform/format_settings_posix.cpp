// The system locale file, watched with its folder: editors and update-locale
// replace the file rather than write into it, and it may not exist yet.
#include <QFileInfo>
#include <QFileSystemWatcher>

#include "platform/format_settings.h"
#include "system/system_locale.h"

namespace octaro::platform {

std::unique_ptr<QObject> WatchNumberSettings(std::function<void()> changed) {
  auto watcher = std::make_unique<QFileSystemWatcher>();
  const QFileInfo file(QString::fromStdString(system::SystemLocaleFile()));
  watcher->addPath(file.absolutePath());
  if (file.exists()) watcher->addPath(file.absoluteFilePath());
  const auto reread = [watch = watcher.get(), path = file.absoluteFilePath(), changed] {
    if (QFileInfo::exists(path) && !watch->files().contains(path)) watch->addPath(path);
    changed();
  };
  QObject::connect(watcher.get(), &QFileSystemWatcher::fileChanged, watcher.get(), reread);
  QObject::connect(watcher.get(), &QFileSystemWatcher::directoryChanged, watcher.get(), reread);
  return watcher;
}

}  // namespace octaro::platform
