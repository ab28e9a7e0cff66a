#include "platform/shell.h"

#include <gio/gio.h>

namespace octaro::platform {

namespace {

class TDesktopShell : public TShell {
 public:
  void Open(const std::string& uri) override {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) g_clear_error(&error);
  }

  bool MailProgramAvailable() override {
    GAppInfo* app = g_app_info_get_default_for_type("x-scheme-handler/mailto", FALSE);
    if (app == nullptr) return false;
    g_object_unref(app);
    return true;
  }
};

}  // namespace

TShell& Shell() {
  if (TShell* shell = ScopedShell::Current()) return *shell;
  static TDesktopShell desktop;
  return desktop;
}

}  // namespace octaro::platform
