#pragma once
// Fakes of the desktop's services, and a Qt application for widget tests.
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/shell.h"

namespace octaro::fakes {

class RecordingShell : public platform::TShell {
 public:
  std::optional<std::string> Open(const std::string& uri) override {
    Opened.push_back(uri);
    return FailWith;
  }
  bool MailProgramAvailable() override {
    ++MailChecks;
    return MailAvailable;
  }
  std::vector<std::string> Opened;
  // The reason every opening fails with; none: they all succeed.
  std::optional<std::string> FailWith;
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
