#pragma once
// The command's options, all read in one place: what each takes, the checks
// that nothing given is quietly dropped (an option given twice, a value
// given to a switch, a stray argument), and the usage errors.
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/pivots.h"
#include "calc/precision.h"
#include "calc/ratios.h"
#include "cli/output.h"
#include "system/instruments.h"
#include "system/own_sets.h"

namespace octaro::cli {

// An option used wrongly; the message says how to use it.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TOptions {
  std::string High;
  std::string Low;
  std::optional<std::string> Start;  // without it: the low price, or the high price with Bear
  bool Bear = false;
  TDecimals Decimals;
  std::optional<std::string> Tick;        // read once the separator is known
  std::optional<std::string> Instrument;  // a saved instrument's name, looked up in the settings
  std::optional<char> Separator;          // without it: the system's
  Format OutputFormat = Format::Table;
  std::optional<std::string> Levels;          // a level set's name, built in or kept in the settings
  std::vector<std::string> Ratios;            // a level set given on the spot, read once the separator is known
  TMeasuredFrom From = TMeasuredFrom::Start;  // where the levels of --ratio are measured from
  std::optional<TArithmetic> Arithmetic;      // without it: as the choices ask (ArithmeticFor)
  std::optional<TPivotKind> Pivots;           // pivot points of a session instead of levels
  std::string Close;                          // the session's close, for the pivot points
  std::optional<std::string> Open;            // its open, for DeMark's
  bool Header = false;                        // a CSV header row before the batch's rows
  std::optional<std::string> Batch;           // a file name, or "-" for the standard input
  bool LineBuffered = false;
};

// What to print for --help or --version.
struct TInformation {
  std::string Text;
};

// The arguments after the program's name. Throws EUsage.
std::variant<TOptions, TInformation> ReadOptions(const std::vector<std::string>& arguments);

// The precision the options ask for: --tick, read with the separator in
// force, else --decimals. Throws EUsage.
TPrecision PrecisionOption(const TOptions& options, char separator);

// The set --ratio gives (measured from where --from says), read with the
// separator in force; without it, the set --levels names among the built-in
// ones and `own`; without either, Standard. Throws EUsage, which lists the
// names there are.
TLevelSet LevelSetOption(const TOptions& options, char separator, const std::vector<system::TOwnSet>& own);

// The instrument --instrument names among `instruments`, as kept there.
// Throws EUsage, which lists the names there are.
system::TInstrument KeptInstrument(const std::string& name, const std::vector<system::TInstrument>& instruments);

}  // namespace octaro::cli
