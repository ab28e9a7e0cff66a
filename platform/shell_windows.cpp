// Opening addresses through the Windows shell, and the mail library test.
#include <windows.h>

#include <shellapi.h>

#include <optional>

#include "platform/shell.h"
#include "system/utf16_windows.h"

namespace octaro::platform {

namespace {

class TWindowsShell : public TShell {
 public:
  // The address is the file to open, one argument; no command line is
  // built from it. The shell's answer is not looked at.
  void Open(const std::string& uri) override {
    if (const std::optional<std::wstring> file = system::Utf16(uri))
      ShellExecuteW(nullptr, L"open", file->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  }

  // Whether the mail library loads; it is let go at once. A handle is a
  // pointer: a null one is the failure.
  bool MailProgramAvailable() override {
    const HMODULE library = LoadLibraryW(L"MAPI32.DLL");
    if (library == nullptr) return false;
    FreeLibrary(library);
    return true;
  }
};

}  // namespace

TShell& DesktopShell() {
  static TWindowsShell desktop;
  return desktop;
}

}  // namespace octaro::platform
