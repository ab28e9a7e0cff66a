#pragma once
// The screen's cursor table: cursors registered under integer ids, which
// controls name as their cursor.
#include <QCursor>
#include <map>
#include <memory>

namespace octaro::platform {

using TCursor = int;
inline constexpr TCursor crDefault = 0;
using TCursorHandle = std::unique_ptr<QCursor>;

class TScreen {
 public:
  // Replaces (and releases) what the id held; an empty handle only removes.
  void SetCursor(TCursor id, TCursorHandle handle);
  // The registered cursor, or the arrow for an id with no entry.
  QCursor Cursor(TCursor id) const;
  bool HasCursor(TCursor id) const { return cursors_.contains(id); }

 private:
  std::map<TCursor, TCursorHandle> cursors_;
};

TScreen& Screen();

// Loads a cursor of the program's resources by id (":/cursors/<id>.txt"); an
// empty handle when there is none or it is malformed.
TCursorHandle LoadCursorResource(int id);

}  // namespace octaro::platform
