/*
 * Gives the arguments after the program's name, on Windows by splitting the system's wide command
 * line again and converting each part to UTF-8.
 */
#include "cli/command_line.h"

#ifdef _WIN32
#include <windows.h>

// Needs windows.h first.
#include <shellapi.h>

#include <memory>

#include "system/utf16_windows.h"
#endif

namespace octaro::cli {

#ifdef _WIN32
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<wchar_t*, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  // Without a split command line, the arguments of main() are the fallback.
  if (!wide) return {argv + 1, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(system::Utf8(wide.get()[i]));
  return arguments;
}
#else
std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }
#endif

}  // namespace octaro::cli
