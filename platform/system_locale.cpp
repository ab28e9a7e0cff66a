#include "platform/system_locale.h"

#include "calc/price_text.h"

namespace octaro::platform {

char UsableSeparator(std::string_view reported) {
  return reported.size() == 1 && IsUsableSeparator(reported[0]) ? reported[0] : '.';
}

}  // namespace octaro::platform
