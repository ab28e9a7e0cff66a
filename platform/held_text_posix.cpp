// The size of the text another program holds, told by the X11 selection
// protocol: the program puts the text (or, for a long one, the INCR marker,
// which may carry its length) in a property of a window of ours, whose
// length the server tells without handing the data over. A long text then
// comes in pieces, each put once the last one is deleted: they are deleted
// unread, so that the holder ends the transfer as it began it.
#include "platform/held_text.h"

#include <xcb/xcb.h>

#include "platform/xcb_requests.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

namespace octaro::platform {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

using xcb::Atom;
using xcb::TReply;

// A holder answers at once unless it is busy; one that does not answer
// within this is left to the toolkit's own request.
constexpr milliseconds kAnswerTime{300};
// All the pieces of a long text, as long as the toolkit waits for a transfer.
constexpr milliseconds kTransferTime{5000};

struct TProperty {
  xcb_atom_t Type = XCB_ATOM_NONE;  // none while the property does not exist
  qint64 Length = 0;                // in bytes
  std::uint32_t First = 0;          // the first 32-bit value, for INCR
};

TProperty Read(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  const TReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
      &std::free);
  if (!reply) return {};
  TProperty read{reply->type, xcb_get_property_value_length(reply.get()) + qint64{reply->bytes_after}, 0};
  if (reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4)
    std::memcpy(&read.First, xcb_get_property_value(reply.get()), 4);
  return read;
}

// The property once it exists, or none by the deadline. The holder's
// notice of it goes to the toolkit, which does not wait for this window.
TProperty Await(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                steady_clock::time_point deadline) {
  do {
    if (const TProperty read = Read(connection, window, property); read.Type != XCB_ATOM_NONE) return read;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  } while (steady_clock::now() < deadline);
  return {};
}

// A window of ours for the holder to put the text on, for as long as it is
// needed.
class TWindow {
 public:
  explicit TWindow(xcb_connection_t* connection) : connection_(connection), id_(xcb_generate_id(connection)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, id_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
  }
  ~TWindow() {
    xcb_destroy_window(connection_, id_);
    xcb_flush(connection_);
  }
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  xcb_window_t Id() const { return id_; }

 private:
  xcb_connection_t* connection_;
  xcb_window_t id_;
};

}  // namespace

std::optional<qint64> HeldTextSize(QClipboard::Mode mode) {
  const bool selection = mode == QClipboard::Selection;
  // This program's own text is at hand, and it could not answer meanwhile.
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (selection ? clipboard->ownsSelection() : clipboard->ownsClipboard()) return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return {};  // not on X11
  const xcb_atom_t held = selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : Atom(connection, "CLIPBOARD");
  {
    const TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, held), nullptr), &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
  }
  const xcb_atom_t incr = Atom(connection, "INCR");
  const xcb_atom_t property = Atom(connection, "OCTARO_HELD_TEXT");
  const TWindow window(connection);
  xcb_convert_selection(connection, window.Id(), held, Atom(connection, "UTF8_STRING"), property, XCB_CURRENT_TIME);
  xcb_flush(connection);

  const TProperty answer = Await(connection, window.Id(), property, steady_clock::now() + kAnswerTime);
  if (answer.Type == XCB_ATOM_NONE) return {};
  xcb_delete_property(connection, window.Id(), property);
  if (answer.Type != incr) return answer.Length;
  // The INCR marker's value, where the holder gives one, is the length at
  // least; the pieces tell it. Each deletion asks for the next piece, up to
  // an empty one.
  qint64 size = 0;
  const auto deadline = steady_clock::now() + kTransferTime;
  for (TProperty piece; (piece = Await(connection, window.Id(), property, deadline)).Type != XCB_ATOM_NONE;) {
    xcb_delete_property(connection, window.Id(), property);
    if (piece.Length == 0) break;
    size += piece.Length;
  }
  return std::max(size, qint64{answer.First});
}

}  // namespace octaro::platform
