// The Windows clipboard holds its text in memory: taking it is a copy, not a
// transfer, and its length is known once it is taken.
#include "platform/held_text.h"

namespace octaro::platform {

std::optional<qint64> HeldTextSize(QClipboard::Mode) { return std::nullopt; }

}  // namespace octaro::platform
