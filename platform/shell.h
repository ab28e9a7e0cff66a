#pragma once
// Opening addresses with the desktop's default programs, and asking whether
// a mail program is there. Tests put recording fakes in place.
#include <optional>
#include <string>

#include "platform/scoped_override.h"

namespace octaro::platform {

class TShell {
 public:
  virtual ~TShell() = default;
  // Opens a web or mail address with its default program, as one URI
  // argument and never through a command shell, and shows nothing of its
  // own when it cannot. Gives nothing once the program is started, else
  // why not: one line, without a full stop at its end.
  [[nodiscard]] virtual std::optional<std::string> Open(const std::string& uri) = 0;
  // Whether a program that handles mailto: addresses is registered.
  virtual bool MailProgramAvailable() = 0;
};

// The desktop's, or a fake that a test has put in place.
TShell& Shell();
// The desktop's own (one source file per system).
TShell& DesktopShell();

using ScopedShell = ScopedOverride<TShell>;

}  // namespace octaro::platform
