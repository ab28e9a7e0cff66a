#pragma once
// Where a window was, kept for the next start: its place and size on the
// desktop and the screen it was on, and where it goes when that screen is
// gone or smaller now.
#include <span>
#include <string>

namespace octaro::system {

struct TWindowPlace {
  int X = 0, Y = 0;           // the frame's top left corner, in desktop coordinates
  int Width = 0, Height = 0;  // the client's
  std::string Screen;         // its name, as the desktop names it
  friend bool operator==(const TWindowPlace&, const TWindowPlace&) = default;
};

// A screen's room for windows (without panels and docks).
struct TScreenRoom {
  std::string Name;
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// `place` where its screen is there and holds it whole; else moved, and
// made smaller where it must be, into the room of its screen, or of the
// first one (the primary) where its screen is gone. `frame` is what the
// frame adds to the client's size, so that the whole window is in view.
TWindowPlace PlacedOnScreens(const TWindowPlace& place, std::span<const TScreenRoom> screens, int frameWidth,
                             int frameHeight);

}  // namespace octaro::system
