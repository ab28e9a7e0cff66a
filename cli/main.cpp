// octaro-levels: the range and the fourteen levels from the command line.
//
// Exit status: 0 when everything calculated, 1 when a calculation (or any
// batch row) failed, 2 for bad options or input that cannot be read, 3 when
// the output cannot be written.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/levels.h"
#include "calc/price_text.h"
#include "calc/visible_text.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/output.h"
#include "cli/stream.h"
#include "octaro_version.h"
#include "platform/system_locale.h"

namespace {

using octaro::VisibleText;
using octaro::cli::Format;

constexpr int kCalculationFailed = 1;
constexpr int kBadOptions = 2;
constexpr int kCannotWrite = 3;

// An option that was used wrongly; the message says how to use it.
struct EUsage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TArguments {
  std::vector<std::string> Values;
  bool EmptyBatchName = false;  // "--batch ''" or "--batch=", which the parser reads as "--batch"
};

// "--start=" is the empty text, as "--start ''" is; left to the parser it
// would take the next argument as its value.
TArguments Arguments(const std::vector<std::string>& given) {
  TArguments arguments;
  bool options = true;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& argument = given[i];
    if (argument == "--") options = false;
    const bool emptyValue =
        options && argument.starts_with("--") && argument.size() > 3 && argument.find('=') == argument.size() - 1;
    const std::string name = emptyValue ? argument.substr(0, argument.size() - 1) : argument;
    if (options && name == "--batch" && (emptyValue || (i + 1 < given.size() && given[i + 1].empty())))
      arguments.EmptyBatchName = true;
    arguments.Values.push_back(name);
    if (emptyValue) arguments.Values.emplace_back();
  }
  std::reverse(arguments.Values.begin(), arguments.Values.end());  // the parser takes them from the back
  return arguments;
}

Format ParseFormat(const std::string& text) {
  static const std::map<std::string, Format, std::less<>> formats{
      {"table", Format::Table}, {"csv", Format::Csv}, {"json", Format::Json}};
  const auto found = formats.find(text);
  if (found == formats.end()) throw EUsage("--format must be table, csv or json, not '" + VisibleText(text) + "'");
  return found->second;
}

bool ParseRounding(const std::string& decimals) {
  if (decimals != "0" && decimals != "2")
    throw EUsage("--decimals must be 0 (whole numbers) or 2 (two decimals), not '" + VisibleText(decimals) + "'");
  return decimals == "0";
}

char ParseSeparator(const std::string& text) {
  if (text.size() != 1 || !octaro::IsUsableSeparator(text[0]))
    throw EUsage(
        "--separator must be one printable ASCII character other than a digit, a blank, a sign, E or e, not '" +
        VisibleText(text) + "'");
  return text[0];
}

#ifdef _WIN32
constexpr const char* kEndOfInput = "Ctrl+Z and Enter";
#else
constexpr const char* kEndOfInput = "Ctrl+D";
#endif

// Through the same byte sink as the output, so that lines end in "\n" on
// Windows too. A standard error that cannot be written leaves nobody to tell.
void Complain(const std::string& message, bool usage) {
  octaro::cli::TFileSink errors(STDERR_FILENO);
  try {
    errors.Write("octaro-levels: " + message + "\n");
    if (usage) errors.Write("Run with --help for more information.\n");
    errors.Flush();
  } catch (const octaro::cli::EWriteFailed&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Octaro price levels: the range between a high and a low price, and fourteen levels at\n"
      "eighths, thirds and 125-200 % of it, counted from a start price (the low price for a\n"
      "bull market, the high price for a bear market, or --start).",
      "octaro-levels"};
  app.set_version_flag("--version", OCTARO_VERSION);
  // "/tmp/rows.csv" is a file name, on Windows too.
  app.allow_windows_style_options(false);

  std::string high, low, start, separator, decimals = "0", format = "table", batchFile;
  auto* highOption = app.add_option("--high", high, "high price, read exactly as typed")->type_name("PRICE");
  auto* lowOption = app.add_option("--low", low, "low price, read exactly as typed")->type_name("PRICE");
  auto* startOption = app.add_option("--start", start,
                                     "start price (default: the low price, or the high price with --bear);\n"
                                     "an empty text (--start \"\" or --start=) measures from zero")
                          ->type_name("PRICE");
  bool bear = false;
  auto* bearFlag = app.add_flag("--bear", bear, "bear market: levels count down from the start price");
  auto* decimalsOption =
      app.add_option("--decimals", decimals, "0 for whole numbers (default), 2 for two decimals")->type_name("0|2");
  auto* separatorOption = app.add_option("--separator", separator,
                                         "decimal separator: one printable ASCII character other than a digit,\n"
                                         "a blank, a sign, E or e (default: the system locale's)")
                              ->type_name("CHAR");
  auto* formatOption = app.add_option("--format", format, "table (default), csv or json")->type_name("table|csv|json");
  auto* batchOption = app.add_option("--batch", batchFile,
                                     "read CSV rows high,low,start,direction,decimals from FILE (standard input when\n"
                                     "no FILE or -) and write one CSV row of results or of an error per row")
                          ->type_name("[FILE]")
                          ->expected(0, 1);
  batchOption->excludes(highOption, lowOption, startOption, bearFlag, decimalsOption, formatOption);

  octaro::cli::TFileSink out(STDOUT_FILENO);
  int status = 0;
  bool emptyBatchName = false;
  try {
    try {
      TArguments arguments = Arguments(octaro::cli::CommandLineArguments(argc, argv));
      emptyBatchName = arguments.EmptyBatchName;
      app.parse(arguments.Values);
    } catch (const CLI::Success& done) {  // --help, --version
      std::ostringstream text;
      app.exit(done, text, text);
      out.Write(text.str());
      out.Close();
      return 0;
    } catch (const CLI::ArgumentMismatch& error) {
      const std::string what = error.what();  // "--high: 1 required PRICE missing"
      throw EUsage(VisibleText(what.substr(0, what.find(':'))) + " needs a value");
    } catch (const CLI::ParseError& error) {
      throw EUsage(VisibleText(error.what()));
    }
    const bool rounded = ParseRounding(decimals);
    const Format outputFormat = ParseFormat(format);
    const char decimalSeparator =
        *separatorOption ? ParseSeparator(separator) : octaro::platform::SystemDecimalSeparator();

    if (*batchOption) {
      // "--batch" alone or "--batch -" is standard input; "--batch ''" names
      // no file and is refused rather than left waiting on the terminal.
      if (emptyBatchName) throw EUsage("--batch needs a file name, or - for the standard input");
      const bool standardInput = batchFile.empty() || batchFile == "-";
      if (standardInput && ::isatty(STDIN_FILENO) == 1)
        Complain(std::string("reading rows from the terminal; end them with ") + kEndOfInput, false);
      octaro::cli::TFileSource in = standardInput ? octaro::cli::TFileSource(STDIN_FILENO, "the standard input")
                                                  : octaro::cli::TFileSource::Open(batchFile);
      status = octaro::cli::RunBatch(in, out, decimalSeparator);
    } else {
      if (!*highOption || !*lowOption) throw EUsage("give both --high and --low, or --batch");
      if (!*startOption) start = bear ? high : low;
      const octaro::TRangeInput input{high, low, start, bear ? octaro::TDirection::Bear : octaro::TDirection::Bull,
                                      rounded};
      try {
        out.Write(octaro::cli::FormatResult(octaro::CalculateLevels(input, decimalSeparator), outputFormat));
      } catch (const std::exception& error) {
        if (dynamic_cast<const octaro::cli::EWriteFailed*>(&error) != nullptr) throw;
        Complain(error.what(), false);
        status = kCalculationFailed;
      }
    }
    out.Close();
    return status;
  } catch (const EUsage& error) {
    Complain(error.what(), true);
    return kBadOptions;
  } catch (const octaro::cli::EReadFailed& error) {
    Complain(error.what(), false);
    return kBadOptions;
  } catch (const octaro::cli::EWriteFailed& error) {
    Complain(error.what(), false);
    return kCannotWrite;
  }
}
