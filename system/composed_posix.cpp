#include <glib.h>

#include <memory>

#include "system/composed.h"

namespace octaro::system {

std::string SystemComposed(std::string_view text) {
  const std::unique_ptr<gchar, decltype(&g_free)> composed(
      g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFC), &g_free);
  return composed != nullptr ? std::string(composed.get()) : std::string(text);
}

}  // namespace octaro::system
