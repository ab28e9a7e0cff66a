// Windows answers the font list and the registry at once: there is nothing
// to read ahead.
#include "platform/warm_up.h"

namespace octaro::platform {

void StartWarmUp() {}

void AwaitFonts() {}

void AwaitDesktopData() {}

}  // namespace octaro::platform
