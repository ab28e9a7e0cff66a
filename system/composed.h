#pragma once
// Names compared as a reader sees them: "é" typed as one character and as
// "e" followed by a combining accent are one name. The system's own
// Unicode tables do the composing (GLib's on Linux, the Windows API's).
#include <string>
#include <string_view>

namespace octaro::system {

// The text in Unicode's composed form (NFC). A text that is not UTF-8 is
// given back as it is: no name may hold one, and it equals only itself.
std::string Composed(std::string_view text);

// Whether two names are one once composed.
bool SameName(std::string_view a, std::string_view b);

// Composed for a text that is not all ASCII: each system's own
// (composed_posix.cpp, composed_windows.cpp).
std::string SystemComposed(std::string_view text);

}  // namespace octaro::system
