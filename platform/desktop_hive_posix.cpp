#include "platform/desktop_hive.h"

#include <gio/gio.h>

#include <memory>

#include "platform/warm_up.h"

namespace octaro::platform {

namespace {

constexpr std::string_view kOpenCommand = "\\shell\\open\\command";

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// The content type of a file extension, empty when the desktop knows none.
std::string ContentTypeOf(const std::string& extension) {
  // Guessed from the name alone, so GIO always calls it uncertain; an unknown
  // type is what it gives for an extension it has no rule for.
  const std::string name = "file" + extension;
  std::unique_ptr<gchar, GFreeDeleter> type(g_content_type_guess(name.c_str(), nullptr, 0, nullptr));
  if (!type || g_content_type_is_unknown(type.get())) return {};
  return type.get();
}

// The command line of the default application for a content type.
std::optional<std::string> OpenCommandOf(const std::string& type) {
  std::unique_ptr<GAppInfo, GObjectDeleter> app(g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!app) return std::nullopt;
  const char* command = g_app_info_get_commandline(app.get());
  return std::string(command != nullptr ? command : "");
}

std::optional<TRegValue> Read(const std::string& path) {
  if (path.starts_with('.')) {
    if (path.find('\\') != std::string::npos) return std::nullopt;  // an extension has no command key of its own
    const std::string type = ContentTypeOf(path);
    if (type.empty()) return std::nullopt;
    return TRegValue{TRegValueType::String, type};
  }
  if (!path.ends_with(kOpenCommand)) return std::nullopt;
  const std::optional<std::string> command = OpenCommandOf(path.substr(0, path.size() - kOpenCommand.size()));
  if (!command) return std::nullopt;
  return TRegValue{TRegValueType::String, *command};
}

std::optional<TRegValue> Lookup(const std::string& path) {
  AwaitDesktopData();
  return Read(path);
}

}  // namespace

void ReadWebBrowserKeys() {
  for (const char* extension : {".html", ".htm"})
    if (const std::optional<TRegValue> type = Read(extension)) Read(type->Data + std::string(kOpenCommand));
}

bool TDesktopHive::CanRead(const std::string& path) const { return Lookup(path).has_value(); }

std::optional<TRegValue> TDesktopHive::DefaultValue(const std::string& path) const { return Lookup(path); }

}  // namespace octaro::platform
