#include "platform/screen.h"

#include <QBitmap>
#include <QFileInfo>
#include <QImageReader>

#include "platform/application.h"

namespace octaro::platform {

void TScreen::SetCursor(TCursor id, const std::optional<QCursor>& cursor) {
  if (cursor) cursors_.insert_or_assign(id, *cursor);
  else cursors_.erase(id);
}

QCursor TScreen::Cursor(TCursor id) const {
  const auto found = cursors_.find(id);
  return found == cursors_.end() ? QCursor(Qt::ArrowCursor) : found->second;
}

TScreen& Screen() { return ApplicationOwned<TScreen>(); }

// Told the format, and not to guess it, the reader asks no image plugin:
// guessing loads every one the system has.
QImage ReadResourceImage(const QString& path) {
  QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

std::optional<QCursor> LoadCursorResource(TCursor id) {
  const QBitmap picture = QBitmap::fromImage(ReadResourceImage(QStringLiteral(":/cursors/%1.xbm").arg(id)));
  const QBitmap mask = QBitmap::fromImage(ReadResourceImage(QStringLiteral(":/cursors/%1-mask.xbm").arg(id)));
  if (picture.isNull() || mask.isNull()) return std::nullopt;
  return QCursor(picture, mask, 0, 0);
}

}  // namespace octaro::platform
