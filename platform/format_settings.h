#pragma once
// The number format the program reads and writes prices with: the system
// default locale's decimal separator, read at start-up and again whenever
// the system locale file changes.
#include <QFileSystemWatcher>
#include <QObject>

namespace octaro::platform {

class TFormatSettings : public QObject {
  Q_OBJECT

 public:
  TFormatSettings();
  char DecimalSeparator() const { return decimalSeparator_; }

 private:
  void Read();

  char decimalSeparator_ = '.';
  QFileSystemWatcher watcher_;
};

TFormatSettings& FormatSettings();

}  // namespace octaro::platform
