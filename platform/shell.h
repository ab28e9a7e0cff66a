#pragma once
// The desktop's default programs: which one opens web pages, whether a mail
// program is there, and opening an address with its program. Tests put a
// recording fake in place.
#include <optional>
#include <stdexcept>
#include <string>

namespace octaro::platform {

// A registered open command that is not text (Windows: a registry value of
// another type).
class ERegistryException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TShell {
 public:
  virtual ~TShell() = default;
  // The command line of the program registered to open files with the
  // extension (".html"), empty where none is. Linux: GIO's default
  // application for the extension's content type. Windows: the class that
  // HKEY_CLASSES_ROOT names for the extension decides alone; an extension
  // that names none may have a command of its own. Raises
  // ERegistryException where the command is not text.
  virtual std::string OpenCommand(const std::string& extension) = 0;
  // Whether a program that handles mailto: addresses is registered.
  virtual bool MailProgramAvailable() = 0;
  // Opens a web or mail address with its default program, as one URI
  // argument and never through a command shell, and shows nothing of its
  // own when it cannot. Gives nothing once the program is started, else
  // why not: one line, without a full stop at its end.
  [[nodiscard]] virtual std::optional<std::string> Open(const std::string& uri) = 0;
};

// The desktop's, or the fake that a test has put in place.
TShell& Shell();
// The desktop's own (one source file per system).
TShell& DesktopShell();

// Puts a fake in place of the desktop's shell for as long as it lives.
class ScopedShell {
 public:
  explicit ScopedShell(TShell& fake);
  ~ScopedShell();
  ScopedShell(const ScopedShell&) = delete;
  ScopedShell& operator=(const ScopedShell&) = delete;

 private:
  TShell* previous_;
};

#ifndef _WIN32
// The open commands of web pages, read without waiting for the warm-up,
// which calls this off the GUI thread to fill GIO's caches.
void ReadWebPageCommands();
#endif

}  // namespace octaro::platform
