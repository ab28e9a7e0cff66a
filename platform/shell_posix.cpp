// Opening addresses and finding a mail program through GIO: the same
// database of default applications that answers the web links' test.
#include <gio/gio.h>

#include "platform/shell.h"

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

TShell& DesktopShell() {
  static TDesktopShell desktop;
  return desktop;
}

}  // namespace octaro::platform
