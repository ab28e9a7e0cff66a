#include "platform/frame_extents.h"

#include <xcb/xcb.h>

#include "platform/xcb_requests.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace octaro::platform {

namespace {

using xcb::Atom;
using xcb::TAtomIs;
using xcb::TReply;

// The 32-bit values of a window's property, as many as it has up to `count`.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type, std::uint32_t count) {
  const TReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr),
      &std::free);
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
  // Only a running window manager that lists the request answers it.
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK", TAtomIs::Existing);
  if (Property(connection, root, check, XCB_ATOM_WINDOW, 1).empty()) return false;
  for (const std::uint32_t supported :
       Property(connection, root, Atom(connection, "_NET_SUPPORTED", TAtomIs::Existing), XCB_ATOM_ATOM, 1024))
    if (supported == feature) return true;
  return false;
}

// Waits, without blocking anything, for the window manager to write its
// answer on the window: Qt's windows hear their own property changes. Lives
// as a child of the window until the answer has been passed on.
class TFrameAnswer : public QObject, public QAbstractNativeEventFilter {
 public:
  TFrameAnswer(QWidget& window, xcb_connection_t* connection, xcb_atom_t extents, std::function<void(QMargins)> arrived)
      : QObject(&window),
        connection_(connection),
        window_(static_cast<xcb_window_t>(window.winId())),
        extents_(extents),
        arrived_(std::move(arrived)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~TFrameAnswer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  TFrameAnswer(const TFrameAnswer&) = delete;
  TFrameAnswer& operator=(const TFrameAnswer&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (answered_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window != window_ || change->atom != extents_ || change->state != XCB_PROPERTY_NEW_VALUE) return false;
    const std::vector<std::uint32_t> values = Property(connection_, window_, extents_, XCB_ATOM_CARDINAL, 4);
    if (values.size() != 4) return false;
    answered_ = true;
    // Left, right, top, bottom. Passed on after Qt, too, has seen the change.
    const QMargins frame(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                         static_cast<int>(values[3]));
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
          arrived_(frame);
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
  xcb_atom_t extents_;
  std::function<void(QMargins)> arrived_;
  bool answered_ = false;
};

}  // namespace

void AskFrameExtents(QWidget& window, std::function<void(QMargins)> arrived) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;  // not on X11
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS", TAtomIs::Existing);
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS", TAtomIs::Existing);
  if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !Supports(connection, root, request)) return;

  // Listening before asking; the window owns the listener.
  new TFrameAnswer(window, connection, extents, std::move(arrived));
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = request;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace octaro::platform
