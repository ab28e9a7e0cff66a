#pragma once
// Fakes of the desktop's services, and a Qt application for widget tests.
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/shell.h"

namespace octaro::fakes {

class RecordingShell : public platform::TShell {
 public:
  void Open(const std::string& uri) override { Opened.push_back(uri); }
  bool MailProgramAvailable() override {
    ++MailChecks;
    return MailAvailable;
  }
  std::vector<std::string> Opened;
  bool MailAvailable = false;
  int MailChecks = 0;
};

// Collects what the error report would show, for as long as it lives.
class RecordedErrors {
 public:
  RecordedErrors()
      : previous_(platform::Application().SetErrorReport([this](const std::string& m) { Messages.push_back(m); })) {}
  ~RecordedErrors() { platform::Application().SetErrorReport(previous_); }
  std::vector<std::string> Messages;

 private:
  platform::TApplication::ErrorReport previous_;
};

}  // namespace octaro::fakes
