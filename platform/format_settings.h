#pragma once
// The number format the program reads and writes prices with: the system
// default locale's decimal separator, read at start-up and again whenever
// the system announces a change (on Linux: the system locale file changes;
// on Windows: the settings-changed message names the regional settings).
#include <QObject>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace octaro::platform {

class TFormatSettings : public QObject {
  Q_OBJECT

 public:
  // What went wrong in reading the settings (a locale file that cannot be
  // read, a line of it that is skipped) goes to `tell`, each message once
  // for the object's life however often the settings are read again; by
  // default to the standard error.
  using TTell = std::function<void(const std::string& message)>;
  explicit TFormatSettings(TTell tell = TellOnStandardError);
  // As the system reports it; the engine decides whether it can use it.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }

  static void TellOnStandardError(const std::string& message);

 private:
  void Read();
  void TellOnce(const std::string& message);

  std::string decimalSeparator_ = ".";
  TTell tell_;
  std::set<std::string> told_;
  std::unique_ptr<QObject> watch_;
};

TFormatSettings& FormatSettings();

// Runs `changed` on the GUI thread whenever the system's number settings may
// have changed, for as long as the returned object lives (one source file
// per system).
std::unique_ptr<QObject> WatchNumberSettings(std::function<void()> changed);

}  // namespace octaro::platform
