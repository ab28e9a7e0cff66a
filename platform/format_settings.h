#pragma once
// The number format the program reads and writes prices with: the system
// default locale's decimal separator, read at start-up and again whenever
// the system announces a change (on Linux: the system locale file changes;
// on Windows: the settings-changed message names the regional settings).
#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace octaro::platform {

class TFormatSettings : public QObject {
  Q_OBJECT

 public:
  TFormatSettings();
  // As the system reports it; the engine decides whether it can use it.
  const std::string& DecimalSeparator() const { return decimalSeparator_; }

 private:
  void Read();

  std::string decimalSeparator_ = ".";
  std::unique_ptr<QObject> watch_;
};

TFormatSettings& FormatSettings();

// Runs `changed` on the GUI thread whenever the system's number settings may
// have changed, for as long as the returned object lives (one source file
// per system).
std::unique_ptr<QObject> WatchNumberSettings(std::function<void()> changed);

}  // namespace octaro::platform
