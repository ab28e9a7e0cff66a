#include "platform/screen.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QStringList>

namespace octaro::platform {

void TScreen::SetCursor(TCursor id, TCursorHandle handle) {
  if (handle) cursors_[id] = std::move(handle);
  else cursors_.erase(id);
}

QCursor TScreen::Cursor(TCursor id) const {
  const auto found = cursors_.find(id);
  return found == cursors_.end() ? QCursor(Qt::ArrowCursor) : *found->second;
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

// A cursor resource is a 32 x 32 picture, one text row per pixel row:
// 'X' black, 'o' white, '.' transparent. The hot spot is the top-left pixel.
TCursorHandle LoadCursorResource(int id) {
  constexpr int kSize = 32;
  QFile file(QStringLiteral(":/cursors/%1.txt").arg(id));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return nullptr;
  const QStringList rows = QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
  if (rows.size() != kSize) return nullptr;
  QImage black(kSize, kSize, QImage::Format_Mono);
  QImage opaque(kSize, kSize, QImage::Format_Mono);
  // Index 1 is colour1, a set bit of the bitmaps.
  for (QImage* image : {&black, &opaque}) {
    image->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image->fill(0);
  }
  for (int y = 0; y < kSize; ++y) {
    if (rows[y].size() != kSize) return nullptr;
    for (int x = 0; x < kSize; ++x) {
      const QChar pixel = rows[y][x];
      if (pixel != 'X' && pixel != 'o' && pixel != '.') return nullptr;
      black.setPixel(x, y, pixel == 'X' ? 1 : 0);
      opaque.setPixel(x, y, pixel == '.' ? 0 : 1);
    }
  }
  return std::make_unique<QCursor>(QBitmap::fromImage(black), QBitmap::fromImage(opaque), 0, 0);
}

}  // namespace octaro::platform
