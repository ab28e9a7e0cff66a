// The desktop's default programs through GIO: the freedesktop MIME and
// default-application rules, one database for every question.
#include <gio/gio.h>

#include <memory>

#include "platform/shell.h"
#include "platform/warm_up.h"

namespace octaro::platform {

namespace {

struct GFreeDeleter {
  void operator()(gpointer memory) const { g_free(memory); }
};
struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};

std::unique_ptr<GAppInfo, GObjectDeleter> DefaultApplication(const char* type) {
  return std::unique_ptr<GAppInfo, GObjectDeleter>(g_app_info_get_default_for_type(type, FALSE));
}

// An extension's content type, guessed from a name alone (GIO then always
// calls it uncertain); an unknown type is what it gives for an extension it
// has no rule for, and nothing opens that.
std::string ReadOpenCommand(const std::string& extension) {
  const std::string name = "file" + extension;
  const std::unique_ptr<gchar, GFreeDeleter> type(g_content_type_guess(name.c_str(), nullptr, 0, nullptr));
  if (!type || g_content_type_is_unknown(type.get())) return {};
  const auto app = DefaultApplication(type.get());
  const char* command = app ? g_app_info_get_commandline(app.get()) : nullptr;
  return command != nullptr ? command : "";
}

class TDesktopShell : public TShell {
 public:
  std::string OpenCommand(const std::string& extension) override {
    AwaitDesktopData();
    return ReadOpenCommand(extension);
  }

  bool MailProgramAvailable() override { return DefaultApplication("x-scheme-handler/mailto") != nullptr; }

  std::optional<std::string> Open(const std::string& uri) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
    const std::unique_ptr<GError, decltype(&g_error_free)> failure(error, g_error_free);
    // What GIO says when it finds no program for the scheme.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)) {
      const std::unique_ptr<char, GFreeDeleter> scheme(g_uri_parse_scheme(uri.c_str()));
      if (scheme != nullptr) return std::string("no program is set up to open ") + scheme.get() + ": addresses";
    }
    return std::string(error->message);
  }
};

}  // namespace

void ReadWebPageCommands() {
  for (const char* extension : {".html", ".htm"}) ReadOpenCommand(extension);
}

TShell& DesktopShell() {
  static TDesktopShell desktop;
  return desktop;
}

}  // namespace octaro::platform
