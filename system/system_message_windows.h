#pragma once
// The system's text for an error code.
#include <windows.h>

#include <cwctype>
#include <string>

#include "system/utf16_windows.h"

namespace octaro::system {

// One line, without the full stop at its end; "error N" where the system
// has no text for the code.
inline std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD size =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = text != nullptr ? std::wstring(text, size) : std::wstring();
  LocalFree(text);
  for (wchar_t& c : message)
    if (c == L'\r' || c == L'\n') c = L' ';
  while (!message.empty() && (message.back() == L'.' || std::iswspace(message.back()))) message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : Utf8(message);
}

}  // namespace octaro::system
