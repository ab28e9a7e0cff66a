// octaro-levels: the range and the fourteen levels (or a level set's), or a
// trading session's pivot points, from the command line.
//
// Exit status: 0 when everything calculated, 1 when a calculation (or any
// batch row) failed or memory ran out, 2 for bad options or input that cannot
// be read, 3 when the output cannot be written.
#include <unistd.h>

#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calc/levels.h"
#include "calc/pivots.h"
#include "calc/price_text.h"
#include "calc/ratios.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/stream.h"
#include "system/csv.h"
#include "system/levels_table.h"
#include "system/local_time.h"
#include "system/own_sets.h"
#include "system/settings_file.h"
#include "system/system_locale.h"

namespace {

using namespace octaro;
using namespace octaro::cli;

constexpr int kCalculationFailed = 1;
constexpr int kBadOptions = 2;
constexpr int kCannotWrite = 3;

#ifdef _WIN32
constexpr const char* kEndOfInput = "Ctrl+Z and Enter";
#else
constexpr const char* kEndOfInput = "Ctrl+D";
#endif

// Through the same byte sink as the output, so that lines end in "\n" on
// Windows too. A standard error that cannot be written leaves nobody to tell.
void Complain(const std::string& message, bool usage = false) {
  TFileSink errors(STDERR_FILENO);
  try {
    errors.Write("octaro-levels: " + message + "\n");
    if (usage) errors.Write("Run with --help for more information.\n");
    errors.Flush();
  } catch (const EWriteFailed&) {
  }
}

// The given separator, or the system's; where the system's setting cannot
// be read, "." stands in and the user is told why, as of each line of the
// locale file that was skipped.
char DecimalSeparator(const TOptions& options) {
  if (options.Separator) return *options.Separator;
  const system::TSystemSeparator reported = system::ReadSystemDecimalSeparator();
  if (!reported.Problem.empty()) Complain(reported.Problem + "; \".\" is the decimal separator");
  for (const std::string& skipped : reported.SkippedLines) Complain(skipped);
  return UsableSeparator(reported.Reported);
}

// The window's settings, read when an option first names something kept
// there, and only then. What is wrong with the file is said first, so that a
// name it lost is explained; the file is only read.
class TSavedSettings {
 public:
  const system::TSettings& Get() {
    if (!settings_) {
      const std::filesystem::path file = system::SettingsFilePath();
      settings_ = system::ReadSettings(file);
      if (const std::string report = system::SettingsReport(file, *settings_); !report.empty()) Complain(report);
    }
    return *settings_;
  }

 private:
  std::optional<system::TSettings> settings_;
};

TLevelSet ChosenLevelSet(const TOptions& options, char separator, TSavedSettings& saved) {
  const bool builtIn = !options.Levels || system::FindLevelSet(*options.Levels, {}) != nullptr;
  return LevelSetOption(options, separator, builtIn ? std::vector<system::TOwnSet>{} : saved.Get().LevelSets);
}

// The instrument --instrument names, as kept; none without it.
std::optional<system::TInstrument> ChosenInstrument(const TOptions& options, TSavedSettings& saved) {
  if (!options.Instrument) return std::nullopt;
  return KeptInstrument(*options.Instrument, saved.Get().Instruments);
}

TPrecision ChosenPrecision(const TOptions& options, char separator, TSavedSettings& saved) {
  const std::optional<system::TInstrument> instrument = ChosenInstrument(options, saved);
  return instrument ? instrument->Precision : PrecisionOption(options, separator);
}

int RunBatchFrom(const TOptions& options, TSink& out, char separator, TSavedSettings& saved) {
  const TLevelSet set = ChosenLevelSet(options, separator, saved);
  TBatchSettings settings{separator, options.LineBuffered};
  settings.Set = TPreparedSet(set);
  settings.Arithmetic = options.Arithmetic;
  settings.Pivots = options.Pivots;
  settings.LongTable = options.OutputFormat == Format::Long;
  if (options.Header)
    settings.Header = settings.LongTable ? system::LevelsTableHeader()
                                         : system::CsvLine(options.Pivots ? PivotFieldNames(*options.Pivots)
                                                                          : ResultFieldNames(set, separator));
  const bool standardInput = *options.Batch == "-";
  if (standardInput && ::isatty(STDIN_FILENO) == 1)
    Complain(std::string("reading rows from the terminal; end them with ") + kEndOfInput);
  TFileSource in = standardInput ? TFileSource(STDIN_FILENO, "the standard input") : TFileSource::Open(*options.Batch);
  return RunBatch(in, out, settings);
}

int RunPivots(const TOptions& options, TSink& out, char separator, TSavedSettings& saved) {
  const TPivotInput input{options.High, options.Low, options.Close, options.Open};
  const TPrecision precision = ChosenPrecision(options, separator, saved);
  std::vector<TPivotValue> levels;
  try {
    levels = CalculatePivots(input, *options.Pivots, precision, separator);
  } catch (const std::exception& error) {
    Complain(error.what());
    return kCalculationFailed;
  }
  system::TLevelsOrigin origin;
  if (options.OutputFormat == Format::Long) {
    const std::optional<system::TInstrument> instrument = ChosenInstrument(options, saved);
    origin = system::SessionOrigin(input, instrument ? instrument->Name : std::string(), precision, separator,
                                   system::IsoDateTime(system::LocalTimeNow()));
  }
  out.Write(FormatPivots(*options.Pivots, levels, options.OutputFormat, origin));
  return 0;
}

int RunOne(const TOptions& options, TSink& out, char separator, TSavedSettings& saved) {
  const std::string start = options.Start.value_or(options.Bear ? options.High : options.Low);
  const TRangeInput input{options.High, options.Low, start, options.Bear ? TDirection::Bear : TDirection::Bull};
  const TPrecision precision = ChosenPrecision(options, separator, saved);
  const TPreparedSet set(ChosenLevelSet(options, separator, saved));
  const bool standardInstrument = !options.Instrument || *options.Instrument == system::kStandardName;
  const TArithmetic arithmetic =
      options.Arithmetic.value_or(ArithmeticFor(precision, standardInstrument && set.IsStandard()));
  TSetOutput output;
  try {
    TResultTexts texts;
    CalculateSetTexts(input, set, precision, arithmetic, separator, texts);
    output = SetOutput(set.Set(), arithmetic, texts, separator);
  } catch (const std::exception& error) {
    Complain(error.what());
    return kCalculationFailed;
  }
  // The clock and the zone are asked only for the long table, which names the time.
  system::TLevelsOrigin origin;
  if (options.OutputFormat == Format::Long) {
    const std::optional<system::TInstrument> instrument = ChosenInstrument(options, saved);
    origin = system::RangeOrigin(input, instrument ? instrument->Name : std::string(), precision, arithmetic, separator,
                                 system::IsoDateTime(system::LocalTimeNow()));
  }
  out.Write(FormatResult(output, options.OutputFormat, origin));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TFileSink out(STDOUT_FILENO);
  try {
    const auto read = ReadOptions(CommandLineArguments(argc, argv));
    if (const auto* information = std::get_if<TInformation>(&read)) {
      out.Write(information->Text);
      out.Close();
      return 0;
    }
    const TOptions& options = std::get<TOptions>(read);
    const char separator = DecimalSeparator(options);
    TSavedSettings saved;
    const int status = options.Batch    ? RunBatchFrom(options, out, separator, saved)
                       : options.Pivots ? RunPivots(options, out, separator, saved)
                                        : RunOne(options, out, separator, saved);
    out.Close();
    return status;
  } catch (const EUsage& error) {
    Complain(error.what(), true);
    return kBadOptions;
  } catch (const EReadFailed& error) {
    Complain(error.what());
    return kBadOptions;
  } catch (const EWriteFailed& error) {
    Complain(error.what());
    return kCannotWrite;
  } catch (const std::bad_alloc&) {
    Complain("out of memory");
    return kCalculationFailed;
  } catch (const std::exception& error) {  // none is expected: said all the same, never a crash
    Complain(error.what());
    return kCalculationFailed;
  }
}
