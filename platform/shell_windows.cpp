// The desktop's default programs as Windows keeps them: the registry's
// HKEY_CLASSES_ROOT, the shell, and the mail library.
#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "system/system_message_windows.h"
#include "system/utf16_windows.h"

namespace octaro::platform {

namespace {

// HKEY_CLASSES_ROOT, opened for reading only: asked for full access, a
// standard user could open none of the machine-wide keys, and every web
// link would look like plain text.
class TRegistry {
 public:
  TRegistry() = default;
  ~TRegistry() { CloseKey(); }
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // A key path from the root; never creates it. A key that cannot be read
  // counts as missing.
  bool OpenKey(const std::string& path) {
    CloseKey();
    const std::optional<std::wstring> name = system::Utf16(path);
    if (!name || RegOpenKeyExW(HKEY_CLASSES_ROOT, name->c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) {
      key_ = nullptr;
      return false;
    }
    path_ = path;
    return true;
  }

  // The open key's unnamed value: empty when missing or empty, the text up
  // to its first NUL (not expanded), ERegistryException for another type.
  std::string ReadDefaultString() const {
    DWORD type = 0;
    DWORD size = 0;
    std::vector<BYTE> data;
    // The value may grow between the two calls; the second then asks again.
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
      status = RegQueryValueExW(key_, nullptr, nullptr, &type, nullptr, &size);
      if (status != ERROR_SUCCESS) break;
      data.resize(size);
      status = RegQueryValueExW(key_, nullptr, nullptr, &type, data.data(), &size);
    }
    if (status != ERROR_SUCCESS) return {};  // no default value
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      throw ERegistryException("The default value of registry key '\\" + path_ + "' is not text");
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return system::Utf8(text.substr(0, text.find(L'\0')));
  }

 private:
  void CloseKey() {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

  HKEY key_ = nullptr;
  std::string path_;
};

class TWindowsShell : public TShell {
 public:
  std::string OpenCommand(const std::string& extension) override {
    TRegistry registry;
    if (!registry.OpenKey(extension)) return {};
    // A named class decides alone; the extension's own command counts only
    // where no class is named.
    const std::string className = registry.ReadDefaultString();
    if (!registry.OpenKey((className.empty() ? extension : className) + "\\shell\\open\\command")) return {};
    return registry.ReadDefaultString();
  }

  // Whether the mail library loads; it is let go at once. A handle is a
  // pointer: a null one is the failure.
  bool MailProgramAvailable() override {
    const HMODULE library = LoadLibraryW(L"MAPI32.DLL");
    if (library == nullptr) return false;
    FreeLibrary(library);
    return true;
  }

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
};

}  // namespace

TShell& DesktopShell() {
  static TWindowsShell desktop;
  return desktop;
}

}  // namespace octaro::platform
