#pragma once
// The size of a text that the clipboard holds, asked before the text itself.
// On X11 a text that another program holds crosses over only when asked for,
// at some tens of megabytes a second at best; its size comes first, so that a
// paste far too long can be refused before it ties the window up.
#include <QClipboard>
#include <QtGlobal>
#include <optional>

namespace octaro::platform {

#ifdef _WIN32
// The Windows clipboard holds its text in memory: taking it is a copy, not a
// transfer, and its length is known once it is taken.
inline std::optional<qint64> HeldTextSize(QClipboard::Mode) { return std::nullopt; }
#else
// How many bytes of UTF-8 the clipboard (or the X11 selection) holds, as the
// program holding them says without handing them over (at least that many,
// where it stops short); nothing where that cannot be told.
std::optional<qint64> HeldTextSize(QClipboard::Mode mode);
#endif

}  // namespace octaro::platform
