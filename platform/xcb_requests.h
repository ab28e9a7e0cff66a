// What the X11 code shares: xcb's replies, freed as xcb asks, and atoms.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace octaro::platform::xcb {

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

enum class TAtomIs { Made, Existing };

// The atom of `name`: made if the server lacks it, or XCB_ATOM_NONE then
// with TAtomIs::Existing (for names that only a window manager makes).
inline xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name, TAtomIs is = TAtomIs::Made) {
  const TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, is == TAtomIs::Existing ? 1 : 0,
                                            static_cast<std::uint16_t>(name.size()), name.data()),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace octaro::platform::xcb
