// octaro-levels: the range and the fourteen levels from the command line.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "calc/levels.h"
#include "calc/price_text.h"
#include "cli/batch.h"
#include "cli/output.h"
#include "octaro_version.h"
#include "platform/system_locale.h"

namespace {

constexpr int kBadOptions = 2;

const CLI::Validator kSeparatorCharacter(
    [](std::string& value) -> std::string {
      if (value.size() != 1 || !octaro::IsUsableSeparator(value[0]))
        return "the separator must be one character that is not a digit, blank, sign or E";
      return {};
    },
    "CHAR");

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Octaro price levels: the range between a high and a low price, and fourteen levels at\n"
      "eighths, thirds and 125-200 % of it, counted from a start price (the low price for a\n"
      "bull market, the high price for a bear market, or --start).",
      "octaro-levels"};
  app.set_version_flag("--version", OCTARO_VERSION);

  std::string high, low, start, separator, batchFile;
  bool bear = false;
  int decimals = 0;
  octaro::cli::Format format = octaro::cli::Format::Table;
  const std::map<std::string, octaro::cli::Format> formats{
      {"table", octaro::cli::Format::Table}, {"csv", octaro::cli::Format::Csv}, {"json", octaro::cli::Format::Json}};

  auto* highOption = app.add_option("--high", high, "high price, read exactly as typed");
  auto* lowOption = app.add_option("--low", low, "low price, read exactly as typed");
  auto* startOption = app.add_option(
      "--start", start, "start price (default: the low price, or the high price with --bear); \"\" measures from zero");
  auto* bearFlag = app.add_flag("--bear", bear, "bear market: levels count down from the start price");
  auto* decimalsOption =
      app.add_option("--decimals", decimals, "0 for whole numbers (default), 2 for two decimals")
          ->check(CLI::IsMember({0, 2}));
  app.add_option("--separator", separator, "decimal separator (default: the system locale's)")
      ->check(kSeparatorCharacter);
  auto* formatOption = app.add_option("--format", format, "table (default), csv or json")
                           ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case));
  auto* batchOption =
      app.add_option("--batch", batchFile,
                     "read CSV rows high,low,start,direction,decimals from FILE (standard input when\n"
                     "no FILE or -) and write one CSV row of results or of an error per row")
          ->expected(0, 1);
  batchOption->excludes(highOption, lowOption, startOption, bearFlag, decimalsOption, formatOption);

  try {
    app.parse(argc, argv);
    if (!*batchOption && (!*highOption || !*lowOption))
      throw CLI::RequiredError("--high and --low are both needed (or --batch)");
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? 0 : kBadOptions;
  }

  const char decimalSeparator = separator.empty() ? octaro::platform::SystemDecimalSeparator() : separator[0];
  try {
    if (*batchOption) {
      std::ios::sync_with_stdio(false);
      if (batchFile.empty() || batchFile == "-") return octaro::cli::RunBatch(std::cin, std::cout, decimalSeparator);
      std::ifstream in(batchFile, std::ios::binary);
      if (!in) {
        std::cerr << "octaro-levels: cannot read " << batchFile << '\n';
        return kBadOptions;
      }
      return octaro::cli::RunBatch(in, std::cout, decimalSeparator);
    }
    const octaro::TDirection direction = bear ? octaro::TDirection::Bear : octaro::TDirection::Bull;
    if (!*startOption) start = bear ? high : low;
    const octaro::TRangeInput input{high, low, start, direction, decimals == 0};
    octaro::cli::WriteResult(std::cout, octaro::CalculateLevels(input, decimalSeparator), format);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "octaro-levels: " << error.what() << '\n';
    return 1;
  }
}
