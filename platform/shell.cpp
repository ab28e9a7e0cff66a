#include "platform/shell.h"

#include <utility>

namespace octaro::platform {

namespace {

TShell* fake = nullptr;

}  // namespace

TShell& Shell() { return fake != nullptr ? *fake : DesktopShell(); }

ScopedShell::ScopedShell(TShell& replacement) : previous_(std::exchange(fake, &replacement)) {}

ScopedShell::~ScopedShell() { fake = previous_; }

}  // namespace octaro::platform
