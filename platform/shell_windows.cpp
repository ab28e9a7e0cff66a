// Opening addresses through the Windows shell, and the mail library test.
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/shell.h"
#include "system/system_message_windows.h"
#include "system/utf16_windows.h"

namespace octaro::platform {

namespace {

class TWindowsShell : public TShell {
 public:
  // The address is the file to open, one argument; no command line is
  // built from it. The shell shows no box of its own: the caller reports.
  std::optional<std::string> Open(const std::string& uri) override {
    const std::optional<std::wstring> file = system::Utf16(uri);
    if (!file) return "the address is not UTF-8 text";
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = file->c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&execute)) return std::nullopt;
    return system::SystemMessage(GetLastError());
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
