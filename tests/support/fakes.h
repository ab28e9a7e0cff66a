#pragma once
// Fakes of the desktop's services, and a Qt application for widget tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/shell.h"

namespace octaro::fakes {

class RecordingShell : public platform::TShell {
 public:
  std::string OpenCommand(const std::string& extension) override {
    CommandsAsked.push_back(extension);
    if (extension == NotText) throw platform::ERegistryException("The command for " + extension + " is not text");
    const auto found = Commands.find(extension);
    return found != Commands.end() ? found->second : std::string();
  }
  // A browser registered for both web page extensions.
  void RegisterBrowser() { Commands = {{".html", "browser \"%1\""}, {".htm", "browser \"%1\""}}; }
  std::optional<std::string> Open(const std::string& uri) override {
    Opened.push_back(uri);
    return FailWith;
  }
  bool MailProgramAvailable() override {
    ++MailChecks;
    return MailAvailable;
  }
  // The open command of each extension; none: nothing registered.
  std::map<std::string, std::string> Commands;
  std::string NotText;  // an extension whose registered command is not text
  std::vector<std::string> CommandsAsked;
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
