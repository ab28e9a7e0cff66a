#include <windows.h>

#include <algorithm>
#include <random>

#include "calc/visible_text.h"
#include "system/save_file.h"
#include "system/system_message_windows.h"

namespace octaro::system {

namespace {

namespace fs = std::filesystem;

std::string Reason(DWORD error) {
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return "the disk is full";
  return VisibleText(SystemMessage(error));
}

// Why a file that is there may not be replaced; empty when it may.
std::string Refusal(const fs::path& file, DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "it is a folder";
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return "it is read-only";
  // A name such as NUL or COM1 is a device in every folder.
  const HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type == FILE_TYPE_DISK ? std::string() : "it is a device, not a regular file";
}

// A name beside `file` that nothing has yet, opened: the new text goes
// there first.
HANDLE OpenBeside(const fs::path& file, fs::path& made) {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring suffix = L".";
    for (int i = 0; i < 6; ++i) suffix += kLetters[random() % (sizeof kLetters / sizeof *kLetters - 1)];
    made = file;
    made += suffix;
    const HANDLE handle =
        CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 30));
    if (!WriteFile(handle, text.data(), size, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

// The new file in the place of the old one, which keeps its attributes,
// owner and permissions; a program that has the old one open for a moment
// (a reader, a virus scanner) is waited for a little.
bool PutInPlace(const fs::path& written, const fs::path& file, bool replacing) {
  for (int attempt = 0;; ++attempt) {
    const bool done = replacing ? ReplaceFileW(file.c_str(), written.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                               nullptr, nullptr) != 0
                                : MoveFileExW(written.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    const DWORD error = GetLastError();
    if (done || attempt == 50 || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) return done;
    Sleep(10);
    SetLastError(error);
  }
}

// The file a symbolic link (or another reparse point) leads to, as the
// system resolves it; `path` itself where it is none, or leads nowhere.
fs::path LinkTarget(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring target(MAX_PATH, L'\0');
  DWORD size = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
  if (size >= target.size()) {
    target.resize(size);
    size = GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
  }
  CloseHandle(handle);
  if (size == 0 || size >= target.size()) return path;
  target.resize(size);
  return target;
}

}  // namespace

std::string SaveFile(const fs::path& link, std::string_view text, const fs::path&) {
  const fs::path path = LinkTarget(link);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
  if (!replacing && GetLastError() != ERROR_FILE_NOT_FOUND) {
    const DWORD error = GetLastError();
    return error == ERROR_PATH_NOT_FOUND ? "its folder is not there" : Reason(error);
  }
  if (replacing)
    if (std::string refusal = Refusal(path, attributes); !refusal.empty()) return refusal;

  fs::path written;
  const HANDLE handle = OpenBeside(path, written);
  if (handle == INVALID_HANDLE_VALUE) return "no file can be made beside it: " + Reason(GetLastError());
  const bool flushed = WriteAll(handle, text) && FlushFileBuffers(handle);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (flushed && PutInPlace(written, path, replacing)) return {};
  const DWORD failure = flushed ? GetLastError() : error;
  DeleteFileW(written.c_str());
  return flushed ? "it cannot be put in place: " + Reason(failure) : Reason(failure);
}

}  // namespace octaro::system
