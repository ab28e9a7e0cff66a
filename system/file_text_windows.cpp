/*
 * Reads a whole file into memory on Windows, up to a byte limit, and returns its text or a phrase
 * saying why it has none. The path's attributes settle a missing file or a directory before
 * anything is opened. Once the handle is open, a failure replaces the text read so far and still
 * reaches the one CloseHandle.
 */
#include <windows.h>

#include "calc/visible_text.h"
#include "system/file_text.h"
#include "system/system_message_windows.h"

namespace octaro::system {

TFileText ReadFileText(const std::filesystem::path& file, std::size_t maxBytes) {
  const auto cannotRead = [](DWORD error) { return "cannot be read: " + VisibleText(SystemMessage(error)); };
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // A missing file is no fault: Problem stays empty, and ReadSettings then keeps the defaults
    // without a complaint.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {{}, cannotRead(error), true};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {{}, "is not a regular file", true};
  // Shared for writing too, so that a program saving the file at the same
  // moment is not refused.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {{}, cannotRead(GetLastError()), true};
  TFileText text{{}, {}, true};
  // The attributes do not rule out a device or a pipe, where reading might wait or never end.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    text.Problem = "is not a regular file";
  } else {
    char buffer[4096];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
        text = {{}, cannotRead(GetLastError()), true};
        break;
      }
      if (got == 0) break;
      text.Text.append(buffer, got);
      // Checked after each block, so at most 4096 bytes beyond the limit are held; exactly
      // maxBytes still passes.
      if (text.Text.size() > maxBytes) {
        text = {{}, LargerThanText(maxBytes), true};
        break;
      }
    }
  }
  CloseHandle(handle);
  return text;
}

}  // namespace octaro::system
