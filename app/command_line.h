#pragma once
// The program's command line: --help and --version, and Qt's own options,
// which Qt reads when the application is made. It is read before that, so
// that help, the version and a mistake need no display.
#include <string>

namespace octaro {

struct TCommandLine {
  enum class TRequest { Run, Help, Version, Mistake };
  TRequest Request = TRequest::Run;
  // What is wrong, for a mistake.
  std::string Mistake;
  // The widget style given with -style, empty for none.
  std::string Style;
};

// Reads the arguments from the first on; the first of --help, --version or
// a mistake decides.
TCommandLine ReadCommandLine(int argc, const char* const* argv);

// An argument that Qt left when it made the application: one of its options
// that the platform in use does not take (an X11 one elsewhere).
TCommandLine NotTakenByQt(const char* argument, const std::string& platform);

// Help, the version or the mistake, written where the user can read it;
// the exit status: 0 for help and the version, 2 for a mistake, 1 when the
// text could not be written.
int Answer(const TCommandLine& command);

}  // namespace octaro
