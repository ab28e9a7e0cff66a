#pragma once
// A modal box with the error or the warning icon, the message and one OK
// button (default and cancel at once). Every other window is blocked while it is up; the
// window that was active gets the focus back afterwards.
#include <QString>
#include <string>

class QWidget;

namespace octaro::platform {

// Over the given window, or centred on the screen without one. The text
// word-wraps, and a message too long to read on a screen is shortened for
// the box (see FitForBox).
void ShowErrorBox(const std::string& caption, const std::string& message, QWidget* over);
// The same with the warning icon: for what went wrong without stopping
// anything.
void ShowWarningBox(const std::string& caption, const std::string& message, QWidget* over);
// The warning box once the event loop is back: over a window that is only
// now coming up, or after a menu that is closing. Nothing for an empty
// message, or once `over` is gone.
void ShowWarningBoxSoon(const std::string& caption, std::string message, QWidget& over);

// The message as a box shows it: a run without blanks longer than a line of
// the box (a file name) breaks after a / or \ in it, by the box's layout
// after a /, and with a line break of its own after a \ where the line
// would be too long; nothing invisible is put into it, that a screen reader
// would read or a copy would carry. A part of it still longer than a line
// keeps its start and end around an ellipsis, and so does the whole message
// where it would fill more than a screen, so that the box stays on the
// screen and the words around a long text stay readable.
QString FitForBox(const QString& message);

}  // namespace octaro::platform
