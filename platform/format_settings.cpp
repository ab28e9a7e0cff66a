#include "platform/format_settings.h"

#include "platform/system_locale.h"

namespace octaro::platform {

TFormatSettings::TFormatSettings() : watch_(WatchNumberSettings([this] { Read(); })) { Read(); }

void TFormatSettings::Read() { decimalSeparator_ = ReadSystemDecimalSeparator().Reported; }

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace octaro::platform
