#pragma once
// The program's arguments as UTF-8, whatever the system hands main().
#include <string>
#include <vector>

namespace octaro::cli {

// argv[1..] on POSIX systems; on Windows the UTF-16 command line, so that a
// text outside the ANSI code page arrives whole.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace octaro::cli
