#pragma once
// Telling the user something before, or instead of, opening a window: the
// help, the version, a mistake on the command line.
#include <optional>
#include <string>

namespace octaro {

enum class TStream { Output, Error };

// Writes the text whole to the standard output or error, where the program
// was started from; on Windows, where a window program has neither unless
// they were redirected, to the console of the program that started it, or
// where there is none into a message box. Gives nothing once written, else
// why not.
[[nodiscard]] std::optional<std::string> WriteToUser(TStream stream, const std::string& text);

}  // namespace octaro
