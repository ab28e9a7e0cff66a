// Opening addresses and finding a mail program through GIO: the same
// database of default applications that answers the web links' test.
#include <gio/gio.h>

#include <memory>

#include "platform/shell.h"

namespace octaro::platform {

namespace {

class TDesktopShell : public TShell {
 public:
  std::optional<std::string> Open(const std::string& uri) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
    const std::unique_ptr<GError, decltype(&g_error_free)> failure(error, g_error_free);
    // What GIO says when it finds no program for the scheme.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED)) {
      const std::unique_ptr<char, decltype(&g_free)> scheme(g_uri_parse_scheme(uri.c_str()), g_free);
      if (scheme != nullptr) return std::string("no program is set up to open ") + scheme.get() + ": addresses";
    }
    return std::string(error->message);
  }

  bool MailProgramAvailable() override {
    GAppInfo* app = g_app_info_get_default_for_type("x-scheme-handler/mailto", FALSE);
    if (app == nullptr) return false;
    g_object_unref(app);
    return true;
  }
};

}  // namespace

TShell& DesktopShell() {
  static TDesktopShell desktop;
  return desktop;
}

}  // namespace octaro::platform
