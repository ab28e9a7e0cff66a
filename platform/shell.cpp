#include "platform/shell.h"

namespace octaro::platform {

TShell& Shell() {
  if (TShell* shell = ScopedShell::Current()) return *shell;
  return DesktopShell();
}

}  // namespace octaro::platform
