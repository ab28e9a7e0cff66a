#pragma once
// The frame a window manager will put around a window, asked for when the
// window is first shown, so that it can be placed by its outer size. Windows
// knows a window's frame from its styles as soon as the window exists, and Qt
// has it from there: nothing to ask.
#include <QMargins>
#include <functional>

class QWidget;

namespace octaro::platform {

#ifdef _WIN32
inline void AskFrameExtents(QWidget&, const std::function<void(QMargins)>&) {}
#else
// Asks the window manager for the frame of the not yet mapped window (the
// EWMH frame-extents request on X11) and runs `arrived` with it on the GUI
// thread once its answer is there, an event later; never without a window
// manager that answers the request. Nothing waits for the answer.
void AskFrameExtents(QWidget& window, std::function<void(QMargins)> arrived);
#endif

}  // namespace octaro::platform
