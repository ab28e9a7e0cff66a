#pragma once
// The frame a window manager will put around a window, known before the
// window is first shown, so that it can be placed by its outer size.
#include <QMargins>

class QWidget;

namespace octaro::platform {

// What the toolkit knows of the frame, or else the window manager's estimate
// for the not yet mapped window (the EWMH frame-extents request on X11);
// none without a window manager that gives one.
QMargins FrameMargins(QWidget& window);

}  // namespace octaro::platform
