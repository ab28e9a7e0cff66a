/*
 * Keeps the decimal separator current by reading it at construction and again on each change the
 * watcher reports, passing each new problem text to the teller.
 */
#include "platform/format_settings.h"

#include <cstdio>

#include "platform/application.h"
#include "system/system_locale.h"

namespace octaro::platform {

// The watcher's callback captures this object; watch_ is declared last, so it is destroyed before
// the members that Read uses.
TFormatSettings::TFormatSettings(TTell tell) : tell_(std::move(tell)), watch_(WatchNumberSettings([this] { Read(); })) {
  Read();
}

void TFormatSettings::TellOnStandardError(const std::string& message) {
  std::fprintf(stderr, "octaro: %s\n", message.c_str());
  std::fflush(stderr);
}

void TFormatSettings::TellOnce(const std::string& message) {
  if (told_.insert(message).second) tell_(message);
}

void TFormatSettings::Read() {
  const system::TSystemSeparator read = system::ReadSystemDecimalSeparator();
  decimalSeparator_ = read.Reported;
  if (!read.Problem.empty()) TellOnce(read.Problem + "; \".\" is the decimal separator");
  for (const std::string& skipped : read.SkippedLines) TellOnce(skipped);
}

TFormatSettings& FormatSettings() { return ApplicationOwned<TFormatSettings>(); }

}  // namespace octaro::platform
