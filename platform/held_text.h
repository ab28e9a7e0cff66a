#pragma once
// The size of a text that the clipboard holds, asked before the text itself.
// On X11 a text that another program holds crosses over only when asked for,
// at some tens of megabytes a second at best; its size comes first, so that a
// paste far too long can be refused before it ties the window up.
#include <QClipboard>
#include <QtGlobal>
#include <optional>

namespace octaro::platform {

// How many bytes of UTF-8 the clipboard (or the X11 selection) holds, as the
// program holding them says without handing them over (at least that many,
// where it stops short); nothing where that cannot be told.
std::optional<qint64> HeldTextSize(QClipboard::Mode mode);

}  // namespace octaro::platform
