// On Windows the toolkit knows a window's frame as soon as the window is
// created, from its styles.
#include <QWidget>
#include <QWindow>

#include "platform/frame_extents.h"

namespace octaro::platform {

QMargins FrameMargins(QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

}  // namespace octaro::platform
