#include "app/command_line.h"

#include <algorithm>
#include <string_view>

#include "app/console.h"
#include "calc/visible_text.h"
#include "octaro_version.h"

namespace octaro {

namespace {

// Qt's own options, as Qt 6 reads them: one dash or two, and a value as
// the next argument, or also after "=" for some. Qt reads them itself; they
// are known here so that a value is not taken for an option, and an option
// Qt does not have is a mistake before any display is needed.
enum class TValue { None, Next, NextOrAfterEquals };

struct TQtOption {
  std::string_view Name;
  TValue Value;
};

constexpr TQtOption kQtOptions[] = {
    {"-style", TValue::NextOrAfterEquals},
    {"-platform", TValue::Next},
    {"-platformpluginpath", TValue::Next},
    {"-platformtheme", TValue::Next},
    {"-plugin", TValue::Next},
    {"-qwindowgeometry", TValue::Next},
    {"-qwindowtitle", TValue::Next},
    {"-qwindowicon", TValue::Next},
    {"-reverse", TValue::None},
    {"-session", TValue::Next},
    {"-widgetcount", TValue::None},
    {"-testability", TValue::None},
#ifndef _WIN32
    // Not on Windows: the static Qt for Windows takes the program down on
    // any style sheet (its style-sheet style's code for edit boxes calls a
    // combo box's method without one), so the option is refused there.
    {"-stylesheet", TValue::NextOrAfterEquals},
    // X11's, taken where Qt draws through X11 (the xcb platform).
    {"-display", TValue::Next},
    {"-geometry", TValue::Next},
    {"-title", TValue::Next},
    {"-icon", TValue::Next},
    {"-name", TValue::Next},
    {"-visual", TValue::Next},
    {"-nograb", TValue::None},
    {"-dograb", TValue::None},
#endif
};

constexpr const char* kHelp =
    "Usage: octaro [OPTION]...\n"
    "Opens the Octaro window: the range between a high and a low price, and\n"
    "fourteen price levels at eighths, thirds and 125-200 % of it.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "      --version  show the version and end\n"
    "\n"
    "Qt's own options are taken too, with one dash or two, among them:\n"
    "  -style NAME, -style=NAME   the widget style (Fusion when none is given)\n"
#ifndef _WIN32
    "  -stylesheet FILE, -stylesheet=FILE\n"
    "                             reads a Qt style sheet from FILE\n"
#endif
    "  -platform NAME[:OPTIONS]   Qt's platform plugin (xcb, wayland, offscreen,\n"
    "                             windows)\n"
    "  -platformpluginpath FOLDER loads the platform plugins from FOLDER\n"
    "  -qwindowgeometry GEOMETRY  the main window's place, as +X+Y\n"
    "  -qwindowtitle TITLE        the main window's caption\n"
    "  -qwindowicon FILE          reads the windows' icon from FILE\n"
    "  -reverse                   lays the windows out from right to left\n"
#ifndef _WIN32
    "  -display DISPLAY           the X display to open the windows on\n"
    "  -geometry GEOMETRY         the same as -qwindowgeometry, on X11\n"
#endif
    "Also -platformtheme NAME, -plugin NAME, -session ID, -widgetcount and\n"
#ifdef _WIN32
    "-testability.\n"
#else
    "-testability, and on X11 -title TITLE, -icon FILE, -name NAME, -visual ID,\n"
    "-nograb and -dograb. The manual page octaro(1) says more.\n"
#endif
    ;

TCommandLine Mistake(std::string what) { return {TCommandLine::TRequest::Mistake, std::move(what), {}}; }

}  // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv) {
  TCommandLine command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") return {TCommandLine::TRequest::Help, {}, {}};
    if (argument == "--version") return {TCommandLine::TRequest::Version, {}, {}};
    if (argument.size() < 2 || argument[0] != '-') return Mistake("unexpected argument " + Quoted(argument));
    const std::string_view name = argument.starts_with("--") ? argument.substr(1) : argument;
    const std::string_view beforeEquals = name.substr(0, name.find('='));
    const auto option = std::find_if(std::begin(kQtOptions), std::end(kQtOptions), [&](const TQtOption& known) {
      return known.Name == name || (known.Value == TValue::NextOrAfterEquals && known.Name == beforeEquals);
    });
    if (option == std::end(kQtOptions)) return Mistake("unknown option " + Quoted(argument));
    std::string_view value;
    if (option->Name != name) {
      value = name.substr(beforeEquals.size() + 1);
    } else if (option->Value != TValue::None) {
      if (++i == argc) return Mistake(VisibleText(argument) + " needs a value");
      value = argv[i];
    }
    if (option->Name == "-style") command.Style = value;
  }
  return command;
}

TCommandLine NotTakenByQt(const char* argument, const std::string& platform) {
  return Mistake("unknown option " + Quoted(argument) + " on Qt's " + VisibleText(platform) + " platform");
}

int Answer(const TCommandLine& command) {
  using enum TCommandLine::TRequest;
  if (command.Request == Mistake) {
    const std::string text = "octaro: " + command.Mistake + "\nRun with --help for more information.\n";
    (void)WriteToUser(TStream::Error, text);  // unwritable: nobody is left to tell
    return 2;
  }
  const std::string text = command.Request == Help ? std::string(kHelp) : "octaro " OCTARO_VERSION "\n";
  if (const auto failure = WriteToUser(TStream::Output, text)) {
    (void)WriteToUser(TStream::Error, "octaro: cannot write the standard output: " + *failure + "\n");
    return 1;
  }
  return 0;
}

}  // namespace octaro
