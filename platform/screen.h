#pragma once
// The screen's cursor table: cursors registered under integer ids, which
// controls name as their cursor. One table for the application, living as
// long as it does.
#include <QCursor>
#include <QObject>
#include <map>
#include <optional>

namespace octaro::platform {

using TCursor = int;
inline constexpr TCursor crDefault = 0;

class TScreen : public QObject {
  Q_OBJECT

 public:
  // Replaces what the id held; none only removes.
  void SetCursor(TCursor id, const std::optional<QCursor>& cursor);
  // The registered cursor, or the arrow for an id with no entry.
  QCursor Cursor(TCursor id) const;
  bool HasCursor(TCursor id) const { return cursors_.contains(id); }

 private:
  std::map<TCursor, QCursor> cursors_;
};

TScreen& Screen();

// A cursor of the program's resources by id: the picture ":/cursors/<id>.xbm"
// (set bits black) and its mask "<id>-mask.xbm" (set bits drawn), hot spot at
// the top-left pixel; none when either is missing.
std::optional<QCursor> LoadCursorResource(TCursor id);

// An image of the program's resources in the format its name ends with
// (".xbm", ".xpm"); a null image where there is none.
QImage ReadResourceImage(const QString& path);

}  // namespace octaro::platform
