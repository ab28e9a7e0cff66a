#include "platform/warm_up.h"

#include <fontconfig/fontconfig.h>

#include <future>

#include "platform/shell.h"

namespace octaro::platform {

namespace {

std::shared_future<void> fonts;
std::shared_future<void> desktopData;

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
                  ReadWebPageCommands();
                }).share();
}

void AwaitFonts() { Await(fonts); }

void AwaitDesktopData() { Await(desktopData); }

}  // namespace octaro::platform
