#pragma once
// Start-up and exit of the program, and the report of a failure before the
// message loop runs.
#include <exception>
#include <string>

class QApplication;

namespace octaro {

// Creates the main window and then the dialog, both hidden. A failure is
// reported in the start-up box and gives false.
bool CreateForms(const std::string& moduleName);
// Destroys them, the last created first.
void DestroyForms();
// The whole run: title, windows, message loop, exit steps; the exit code.
// The style named on the command line, if any, replaces Fusion.
int RunOctaro(QApplication& application, const std::string& moduleName, const std::string& namedStyle);

// "Exception <class> in module <module> at <address>." and the message on a
// second line, with a full stop unless it is empty or already ends with one.
// The module's name, the program file's, is shown as VisibleText shows it.
std::string StartupErrorText(const std::exception& error, const std::string& moduleName, const void* address);

}  // namespace octaro
