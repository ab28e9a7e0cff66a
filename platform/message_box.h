#pragma once
// A modal box with the error icon, the message and one OK button (default
// and cancel at once). Every other window is blocked while it is up; the
// window that was active gets the focus back afterwards.
#include <string>

class QWidget;

namespace octaro::platform {

// Over the given window, or centred on the screen without one.
void ShowErrorBox(const std::string& caption, const std::string& message, QWidget* over);

}  // namespace octaro::platform
