#include "platform/screen.h"

#include <QBitmap>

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

// Qt keeps what it has read in its pixmap cache: a second label reads no file.
std::optional<QCursor> LoadCursorResource(TCursor id) {
  const QBitmap picture(QStringLiteral(":/cursors/%1.xbm").arg(id));
  const QBitmap mask(QStringLiteral(":/cursors/%1-mask.xbm").arg(id));
  if (picture.isNull() || mask.isNull()) return std::nullopt;
  return QCursor(picture, mask, 0, 0);
}

}  // namespace octaro::platform
