// A window program gets no console of its own: its standard handles lead
// somewhere only where whoever started it redirected them (to a file or a
// pipe). Otherwise the text goes to the console of the program that started
// it (a command prompt), where there is one; started from the desktop, with
// no console anywhere, it is shown in a message box.
#include <windows.h>

#include "app/console.h"
#include "system/system_message_windows.h"
#include "system/utf16_windows.h"

namespace octaro {

namespace {

bool Leads(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Whole: to a console as UTF-16, to a file or a pipe as the UTF-8 bytes.
std::optional<std::string> WriteWhole(HANDLE handle, const std::string& text) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::optional<std::wstring> wide = system::Utf16(text);
    if (!wide) return "the text is not UTF-8";
    for (std::size_t done = 0; done < wide->size();) {
      DWORD written = 0;
      if (!WriteConsoleW(handle, wide->data() + done, static_cast<DWORD>(wide->size() - done), &written, nullptr))
        return system::SystemMessage(GetLastError());
      done += written;
    }
    return std::nullopt;
  }
  for (std::size_t done = 0; done < text.size();) {
    DWORD written = 0;
    if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr))
      return system::SystemMessage(GetLastError());
    done += written;
  }
  return std::nullopt;
}

// The console of the program that started this one, or none.
HANDLE ParentConsole() {
  static const HANDLE console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

}  // namespace

std::optional<std::string> WriteToUser(TStream stream, const std::string& text) {
  const HANDLE given = GetStdHandle(stream == TStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (Leads(given)) return WriteWhole(given, text);
  if (const HANDLE console = ParentConsole(); Leads(console)) return WriteWhole(console, text);
  const std::optional<std::wstring> wide = system::Utf16(text);
  const UINT icon = stream == TStream::Output ? MB_ICONINFORMATION : MB_ICONERROR;
  if (wide && MessageBoxW(nullptr, wide->c_str(), L"Octaro", MB_OK | icon) != 0) return std::nullopt;
  return wide ? system::SystemMessage(GetLastError()) : "the text is not UTF-8";
}

}  // namespace octaro
