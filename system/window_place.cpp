#include "system/window_place.h"

#include <algorithm>

namespace octaro::system {

TWindowPlace PlacedOnScreens(const TWindowPlace& place, std::span<const TScreenRoom> screens, int frameWidth,
                             int frameHeight) {
  if (screens.empty()) return place;
  const auto same = std::find_if(screens.begin(), screens.end(),
                                 [&](const TScreenRoom& screen) { return screen.Name == place.Screen; });
  const TScreenRoom& room = same != screens.end() ? *same : screens.front();
  TWindowPlace placed = place;
  placed.Screen = room.Name;
  placed.Width = std::clamp(place.Width, 1, std::max(1, room.Width - frameWidth));
  placed.Height = std::clamp(place.Height, 1, std::max(1, room.Height - frameHeight));
  placed.X = std::clamp(place.X, room.X, std::max(room.X, room.X + room.Width - placed.Width - frameWidth));
  placed.Y = std::clamp(place.Y, room.Y, std::max(room.Y, room.Y + room.Height - placed.Height - frameHeight));
  return placed;
}

}  // namespace octaro::system
