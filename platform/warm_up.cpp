#include "platform/warm_up.h"

#include <fontconfig/fontconfig.h>
#include <gio/gio.h>

#include <future>

namespace octaro::platform {

namespace {

std::shared_future<void> fonts;
std::shared_future<void> desktopData;

// What the link labels ask of the desktop hive, so that GIO's caches are
// filled: the content types of the two web extensions and their default
// applications.
void ReadDesktopData() {
  for (const char* name : {"file.html", "file.htm"}) {
    gchar* type = g_content_type_guess(name, nullptr, 0, nullptr);
    if (GAppInfo* app = g_app_info_get_default_for_type(type, FALSE)) g_object_unref(app);
    g_free(type);
  }
}

void Await(const std::shared_future<void>& part) {
  if (part.valid()) part.wait();
}

}  // namespace

void StartWarmUp() {
  std::promise<void> fontsRead;
  fonts = fontsRead.get_future().share();
  desktopData = std::async(std::launch::async, [fontsRead = std::move(fontsRead)]() mutable {
                  FcInit();
                  fontsRead.set_value();
                  ReadDesktopData();
                }).share();
}

void AwaitFonts() { Await(fonts); }

void AwaitDesktopData() { Await(desktopData); }

}  // namespace octaro::platform
