#pragma once
// The classes root as the desktop answers it. On Windows: HKEY_CLASSES_ROOT,
// read only. On Linux, from the freedesktop MIME and default-application
// rules:
//   "\.ext"                        exists when the extension has a content
//                                  type, which is its default value;
//   "\<type>\shell\open\command"   exists when a default application opens
//                                  the type; its value is that command line.
#include "platform/registry.h"

namespace octaro::platform {

class TDesktopHive : public TRegistryHive {
 public:
  bool CanRead(const std::string& path) const override;
  std::optional<TRegValue> DefaultValue(const std::string& path) const override;
};

#ifndef _WIN32
// Reads the keys the web links ask for ("\.html", "\.htm" and their open
// commands) without waiting for the warm-up, which calls it to fill GIO's
// caches off the GUI thread.
void ReadWebBrowserKeys();
#endif

}  // namespace octaro::platform
