/*
 * Turns the command's arguments into a TOptions, or into the text that --help or --version prints,
 * and reports misuse by throwing EUsage. ReadOptions declares the options to CLI11, checks the
 * arguments as typed, lets the parser read a rewritten copy, then converts the captured texts and
 * checks the combinations. The tick and the ratios leave it as plain text, because reading them
 * depends on the decimal separator. PrecisionOption and LevelSetOption read them later, from the
 * filled TOptions and the separator the caller settled on.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>

#include "calc/precision.h"
#include "calc/price_text.h"
#include "calc/visible_text.h"
#include "octaro_version.h"
#include "system/names.h"
#include "system/own_sets.h"

namespace octaro::cli {

namespace {

// The match is exact and minds the case: "csv" is found, "CSV" is a usage error.
Format ReadFormat(const std::string& text) {
  static const std::map<std::string, Format, std::less<>> formats{
      {"table", Format::Table}, {"csv", Format::Csv}, {"json", Format::Json}, {"long", Format::Long}};
  const auto found = formats.find(text);
  if (found == formats.end()) throw EUsage("--format must be table, csv, json or long, not " + Quoted(text));
  return found->second;
}

// The option's value, or the usage error that names the option.
template <typename T>
T Read(const TParsed<T>& parsed, std::string_view option) {
  // A failed parse holds no value, so the test has to come before the dereference. The option's
  // name is passed in because the parsing functions in calc are not told which option their text
  // came from.
  if (!parsed) throw EUsage(parsed.Message(option));
  return *parsed;
}

// The one of `entries` named `name` (SameName), or the usage error that says
// which there are; `noun` says what they are.
template <typename Entry>
Entry Named(const std::vector<Entry>& entries, const std::string& name, std::string_view option,
            std::string_view noun) {
  // The entry is copied out of the vector, so the result outlives `entries`; LevelSetOption passes
  // the result of a call directly.
  if (const Entry* found = system::FindNamed(entries, name, &Entry::Name)) return *found;
  std::string names;
  for (const Entry& entry : entries) names += (names.empty() ? "" : ", ") + Quoted(entry.Name);
  throw EUsage(std::string(option) + ": there is no " + std::string(noun) + " named " + Quoted(name) + "; there are " +
               names);
}

// Called only when --from was given; otherwise TOptions keeps its default, Start.
TMeasuredFrom ReadFrom(const std::string& text) {
  if (text == "start") return TMeasuredFrom::Start;
  if (text == "end") return TMeasuredFrom::End;
  throw EUsage("--from must be start or end, not " + Quoted(text));
}

char ReadSeparator(const std::string& text) {
  // The size is counted in bytes, so a character that UTF-8 encodes in two or more bytes is
  // refused, as is an empty text.
  if (text.size() != 1 || !IsUsableSeparator(text[0]))
    throw EUsage("--separator must be one printable ASCII character other than a digit, a blank, a sign, E or e, not " +
                 Quoted(text));
  return text[0];
}

// "--name=" is the empty text, as "--name ''" is; left to the parser it
// would take the next argument as its value. The parser takes the arguments
// from the back.
std::vector<std::string> ForTheParser(const std::vector<std::string>& given) {
  std::vector<std::string> arguments;
  bool options = true;
  for (const std::string& argument : given) {
    // From "--" on, arguments are no longer options and are copied unchanged, even one that looks
    // like "--name=".
    if (argument == "--") options = false;
    // The first '=' has to be the last character: "--start=" qualifies, "--start=5" and
    // "--start=a=" do not. A size above 3 asks for at least one character of name, so "--=" is
    // left as it is.
    const bool emptyValue =
        options && argument.starts_with("--") && argument.size() > 3 && argument.find('=') == argument.size() - 1;
    arguments.push_back(emptyValue ? argument.substr(0, argument.size() - 1) : argument);
    // The empty value follows its option as an argument of its own: "--start=" becomes "--start"
    // and "", in that order until the reversal below.
    if (emptyValue) arguments.emplace_back();
  }
  // Reversed as a whole, so "--low", "100" is handed over as "100", "--low" and the parser meets
  // the option before its value.
  return {arguments.rbegin(), arguments.rend()};
}

// The option an argument names ("--low", "--low=5"), if any.
const CLI::Option* NamedOption(const CLI::App& app, const std::string& argument) {
  // A lone "-" is a value, the standard input for --batch, and not an option.
  if (!argument.starts_with('-') || argument.size() < 2) return nullptr;
  // Without an '=' the whole argument is looked up. A negative number such as "-0.5" matches no
  // declared option and gives null, so it can stand as the value of --ratio.
  return app.get_option_no_throw(argument.substr(0, argument.find('=')));
}

// What the parser would let pass: an option given twice (it would keep one
// of the values), a value given to a switch (it would read "--bear=0" as
// bear), an option whose value is missing before the next option (it would
// take "--low" as the value of "--high --low 100", or leave 100 over), and
// "--batch ''" or "--batch=", which name no file.
void CheckOptionsAsGiven(const CLI::App& app, const std::vector<std::string>& given) {
  // Counted by option and not by spelling, so two names of the same option add up.
  std::map<const CLI::Option*, int> seen;
  // Values are visited like the other arguments; they name no option and are skipped. The walk
  // ends at "--", as the rewriting in ForTheParser does.
  for (std::size_t i = 0; i < given.size() && given[i] != "--"; ++i) {
    const std::string& argument = given[i];
    const CLI::Option* option = NamedOption(app, argument);
    if (option == nullptr) continue;
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const std::string shown = VisibleText(name);
    // In ReadOptions, --ratio is the option that is given this policy, so it may be repeated.
    const bool repeatable = option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
    if (++seen[option] > 1 && !repeatable) throw EUsage(shown + " was given more than once");
    // A switch can take no value at all. --batch is declared with 0 to 1 values, so it is neither
    // a switch here nor an option that needs a value.
    const bool isSwitch = option->get_expected_max() == 0;
    if (isSwitch && equals != std::string::npos) throw EUsage(shown + " takes no value");
    const bool needsValue = option->get_expected_min() > 0 && equals == std::string::npos;
    // "--high --low 100" stops here at --high. An option that ends the command line has no next
    // argument to test; that case is left to the parser, whose ArgumentMismatch ReadOptions turns
    // into the same message. The "--name=value" form is not tested, so a value that looks like an
    // option can be given that way.
    if (needsValue && i + 1 < given.size() && NamedOption(app, given[i + 1]) != nullptr)
      throw EUsage(shown + " needs a value");
    const bool batch = name == "--batch";
    // Without '=' the name is the next argument, if there is one; with '=' it is what follows, and
    // nothing follows when '=' is the last character. This has to be caught before parsing,
    // because ReadOptions takes an empty batch text to mean the standard input. A bare "--batch"
    // passes and does mean that.
    const bool emptyName =
        equals == std::string::npos ? i + 1 < given.size() && given[i + 1].empty() : equals + 1 == argument.size();
    if (batch && emptyName) throw EUsage("--batch needs a file name, or - for the standard input");
  }
}

}  // namespace

// The steps depend on their order: options are declared first, since CheckOptionsAsGiven looks
// them up in the parser; the raw check comes before parsing; conversion comes after it, when the
// bound variables are filled. Checks across options come last.
std::variant<TOptions, TInformation> ReadOptions(const std::vector<std::string>& arguments) {
  CLI::App app{
      "Octaro price levels: the range between a high and a low price, and fourteen levels at\n"
      "eighths, thirds and 125-200 % of it, counted from a start price (the low price for a\n"
      "bull market, the high price for a bear market, or --start); or the pivot points of a\n"
      "trading session (--pivots).",
      "octaro-levels"};
  app.footer(
      "Examples:\n"
      "  octaro-levels --high 120 --low 100 --start 120 --bear --decimals 2\n"
      "  octaro-levels --high 1.0850 --low 1.0720 --decimals 5         a currency pair (forex)\n"
      "  octaro-levels --high 21450.25 --low 21210.75 --tick 0.25      a future traded in ticks\n"
      "  octaro-levels --high 1.085 --low 1.072 --instrument EUR/USD   an instrument kept in the window\n"
      "  octaro-levels --high 1.085 --low 1.072 --levels \"Fibonacci retracements\" --decimals 5\n"
      "  octaro-levels --high 120 --low 100 --ratio 0.618 --ratio 0.786 --ratio 1.272\n"
      "  octaro-levels --batch rows.csv > levels.csv\n"
      "  octaro-levels --batch rows.csv --format long --header > table.csv   a row per level\n"
      "  octaro-levels --pivots camarilla --high 1.0850 --low 1.0760 --close 1.0815 --decimals 5\n"
      "  octaro-levels --pivots classic --high 5321.75 --low 5288.25 --close 5310.5 --tick 0.25\n"
      "  octaro-levels --pivots demark --batch days.csv    rows high,low,close,open,decimals[,tick]\n"
      "\n"
      "Arithmetic: the fourteen levels as whole numbers or with two decimals (no --instrument\n"
      "but Standard, no --tick, --decimals 0 or 2, no --levels but Standard, no --ratio) are\n"
      "calculated as the window's ladder always was (classic: prices as six-byte reals, the\n"
      "thirds as 0.33333 and 0.66667). Everything else is decimal: each level exact from the\n"
      "texts as typed, rounded once, a half away from zero. USD/JPY, 3 decimals, high 151.842,\n"
      "low 150.317: the 50 % level 151.0795 is 151.080 (decimal), 151.079 (--arithmetic classic).\n"
      "Pivot points are always decimal: P = (H + L + C) / 3 is an exact third, and each level is\n"
      "rounded once from its exact value.");
  app.set_version_flag("--version", OCTARO_VERSION);
  // "/tmp/rows.csv" is a file name, on Windows too.
  app.allow_windows_style_options(false);
  // Arguments that fit nowhere are collected instead of stopping the parse, so that the error
  // below can list them together.
  app.allow_extras();

  TOptions options;
  // The parser writes into these variables and into `options` through references, so they must
  // live until parsing is done. An option that is not given leaves its variable alone, which makes
  // "0" and "table" the defaults. Most of the others are copied into an optional afterwards, to
  // keep "not given" apart from an empty text.
  std::string start, decimals = "0", tick, instrument, levels, separator, format = "table", batch, from, arithmetic,
                     pivots, open;
  auto* high = app.add_option("--high", options.High, "high price, read exactly as typed")->type_name("PRICE");
  auto* low = app.add_option("--low", options.Low, "low price, read exactly as typed")->type_name("PRICE");
  auto* startOption = app.add_option("--start", start,
                                     "start price (default: the low price, or the high price with --bear);\n"
                                     "an empty text (--start \"\" or --start=) measures from zero")
                          ->type_name("PRICE");
  auto* bear = app.add_flag("--bear", options.Bear, "bear market: levels count down from the start price");
  auto* decimalsOption =
      app.add_option("--decimals", decimals, "decimals of the results, 0 (whole numbers, the default) to 9")
          ->type_name("N");
  auto* tickOption = app.add_option("--tick", tick,
                                    "round every result to the nearest multiple of this price (0.25, 0.0001,\n"
                                    "0.03125), halves away from zero, with as many decimals as it has")
                         ->type_name("PRICE");
  auto* instrumentOption = app.add_option("--instrument", instrument,
                                          "the decimals or the tick of an instrument kept in the window's settings\n"
                                          "(Options > Instruments...), by its name")
                               ->type_name("NAME");
  auto* levelsOption = app.add_option("--levels", levels,
                                      "a level set by its name instead of the fourteen levels: \"Standard\",\n"
                                      "\"Fibonacci retracements\", \"Fibonacci extensions\" or one kept in the\n"
                                      "window's settings (Options > Level Sets...)")
                           ->type_name("NAME");
  // Each --ratio takes exactly one value, and repeated ones are gathered in the order typed:
  // "--ratio 0.618 --ratio 1.272" leaves two texts in options.Ratios.
  auto* ratioOption = app.add_option("--ratio", options.Ratios,
                                     "a level at this ratio of the range (0.618, -0.5, 1.272), from the start\n"
                                     "price; repeat it for each level, in order (1 to 64, each -1000 to 1000)")
                          ->type_name("RATIO")
                          ->expected(1)
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  auto* fromOption = app.add_option("--from", from,
                                    "where the levels of --ratio are measured from: start (the default: up from\n"
                                    "the start price, or down with --bear) or end (back from the end of the move:\n"
                                    "down from the high, or up from the low with --bear), as retracements are")
                         ->type_name("start|end");
  auto* arithmeticOption =
      app.add_option("--arithmetic", arithmetic,
                     "classic or decimal, instead of the one the other options ask for (see below)")
          ->type_name("classic|decimal");
  auto* pivotsOption = app.add_option("--pivots", pivots,
                                      "the pivot points of a trading session instead of the levels: classic, woodie,\n"
                                      "camarilla, fibonacci or demark, from its --high, --low and --close (demark:\n"
                                      "and --open), each exact and rounded once")
                           ->type_name("KIND");
  auto* closeOption = app.add_option("--close", options.Close, "the session's close, for --pivots")->type_name("PRICE");
  auto* openOption = app.add_option("--open", open, "the session's open, for --pivots demark")->type_name("PRICE");
  auto* header = app.add_flag("--header", options.Header,
                              "begin the batch's output with a row naming the fields (a single\n"
                              "calculation's CSV and long table always have it)");
  auto* separatorOption = app.add_option("--separator", separator,
                                         "decimal separator: one printable ASCII character other than a digit,\n"
                                         "a blank, a sign, E or e (default: the system locale's)")
                              ->type_name("CHAR");
  auto* formatOption = app.add_option("--format", format,
                                      "table (default), csv, json, or long: a CSV row per level, as the window's\n"
                                      "Save Levels writes it: set,caption,ratio,level,instrument,precision,\n"
                                      "arithmetic,high,low,start,direction,time (ISO 8601 with the UTC offset),\n"
                                      "close,open (a session's, for --pivots); the only one --batch takes, one\n"
                                      "row per level per input row")
                           ->type_name("table|csv|json|long");
  auto* batchOption = app.add_option("--batch", batch,
                                     "read CSV rows high,low,start,direction,decimals[,tick] from FILE (the standard\n"
                                     "input when no FILE or -; decimals empty where there is a tick) and write one\n"
                                     "CSV row of results or of an error per row; with --pivots the rows are\n"
                                     "high,low,close,open,decimals[,tick] (the open may be empty but for demark)")
                          ->type_name("[FILE]")
                          ->expected(0, 1);
  auto* lineBuffered = app.add_flag("--line-buffered", options.LineBuffered,
                                    "write each batch row as soon as it is computed, for a program that\n"
                                    "waits for each answer before it sends the next row");
  // In a batch the prices, the direction and the precision come from the columns of each row, so a
  // single value on the command line would compete with them. CLI11 applies an exclusion in both
  // directions, and a breach arrives below as a ParseError.
  batchOption->excludes(high, low, startOption, bear, decimalsOption, tickOption, instrumentOption, closeOption,
                        openOption);
  // Pivot points bring their own levels and are always decimal, so the options that choose levels,
  // a start, a direction or an arithmetic would have no effect.
  pivotsOption->excludes(levelsOption, ratioOption, startOption, bear, fromOption, arithmeticOption);
  closeOption->needs(pivotsOption);
  openOption->needs(pivotsOption);
  // --tick, --decimals and --instrument each settle the precision; with the next line, at most one
  // of the three can be given.
  tickOption->excludes(decimalsOption);
  instrumentOption->excludes(decimalsOption, tickOption);
  lineBuffered->needs(batchOption);
  // Both choose the level set. LevelSetOption looks at the ratios first, so without this rule a
  // --levels beside them would be ignored.
  levelsOption->excludes(ratioOption);
  // Only a set built from --ratio takes its From out of the options.
  fromOption->needs(ratioOption);

  // Works on the arguments as typed, since the copy made for the parser no longer shows "--batch="
  // as one argument. It also runs ahead of --help, so a repeated option is an error even when help
  // is asked for.
  CheckOptionsAsGiven(app, arguments);
  try {
    app.parse(ForTheParser(arguments));
  } catch (const CLI::Success& done) {  // --help, --version
    // CLI::Success and CLI::ArgumentMismatch both derive from CLI::ParseError, so their handlers
    // must stay above the general one. The text is captured in a stream and returned; printing it
    // is up to the caller.
    std::ostringstream text;
    app.exit(done, text, text);
    return TInformation{text.str()};
  } catch (const CLI::ArgumentMismatch& error) {
    const std::string what = error.what();  // "--high: 1 required PRICE missing"
    // Keeps what stands before the first colon, here "--high", giving "--high needs a value". With
    // no colon in it, the whole message is kept.
    throw EUsage(VisibleText(what.substr(0, what.find(':'))) + " needs a value");
  } catch (const CLI::ParseError& error) {
    throw EUsage(VisibleText(error.what()));
  }
  if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
    std::string listed;
    for (const std::string& argument : extra) listed += (listed.empty() ? "" : " ") + VisibleText(argument);
    throw EUsage("not expected: " + listed);
  }

  // The default "0" takes the same path as a typed value, so Decimals is set on every successful
  // return.
  options.Decimals = Read(ParseDecimals(decimals), "--decimals");
  options.OutputFormat = ReadFormat(format);
  // The dereferenced option converts to true when it was on the command line, whatever its value.
  if (*separatorOption) options.Separator = ReadSeparator(separator);
  // An empty start and a missing one differ: "--start=" stores an empty text, which measures from
  // zero, while no --start leaves the optional unset and the low or high price applies.
  if (*startOption) options.Start = start;
  if (*tickOption) options.Tick = tick;
  if (*instrumentOption) options.Instrument = instrument;
  if (*levelsOption) options.Levels = levels;
  if (*fromOption) options.From = ReadFrom(from);
  if (*arithmeticOption) options.Arithmetic = Read(ParseArithmetic(arithmetic), "--arithmetic");
  if (*pivotsOption) options.Pivots = Read(ParsePivotKind(pivots), "--pivots");
  if (*openOption) options.Open = open;
  // The test of *formatOption is needed because the format defaults to table; without it a plain
  // --batch would be refused. An explicit "--format csv" is refused too.
  if (*batchOption && *formatOption && options.OutputFormat != Format::Long)
    throw EUsage("--batch writes CSV rows: the only --format it takes is long");
  // With neither --batch nor --format the format is still table, so a lone --header ends here.
  if (*header && !*batchOption && options.OutputFormat != Format::Csv && options.OutputFormat != Format::Long)
    throw EUsage("--header names the fields of CSV rows: use it with --batch, --format csv or --format long");
  // High and low cannot be declared as required, since a batch does without them; hence these
  // checks by hand. With --batch the prices and the open are in the rows, so the checks for a
  // single calculation are skipped, also when --pivots is given.
  if (*batchOption) {
    options.Batch = batch.empty() ? "-" : batch;
  } else if (options.Pivots) {
    if (!*high || !*low || !*closeOption) throw EUsage("give --high, --low and --close with --pivots, or --batch");
    // An open that changes nothing was typed for nothing: said, not dropped.
    if (NeedsOpen(*options.Pivots) != options.Open.has_value())
      throw EUsage(options.Open ? "--open is used by --pivots demark alone" : "--pivots demark needs --open");
  } else if (!*high || !*low) {
    throw EUsage("give both --high and --low, or --batch");
  }
  return options;
}

// --instrument is not considered here: it excludes both other options, so with it this returns the
// default of 0 decimals.
TPrecision PrecisionOption(const TOptions& options, char separator) {
  if (!options.Tick) return options.Decimals;
  return Read(ParseTick(*options.Tick, separator), "--tick");
}

// Ratios come first, then a named set, then Standard. Ratios keep the order they were typed in,
// and the first one that cannot be read throws, so no partial set is returned.
TLevelSet LevelSetOption(const TOptions& options, char separator, const std::vector<system::TOwnSet>& own) {
  if (!options.Ratios.empty()) {
    // The count is checked before any ratio is read, so too many ratios are reported as such even
    // if one of them is also malformed.
    if (const TParsed<std::size_t> count = RatioCount(options.Ratios.size()); !count)
      throw EUsage("--ratio: " + count.Message());
    TLevelSet set;
    set.From = options.From;
    for (const std::string& text : options.Ratios) {
      set.Ratios.push_back({Read(ParseRatio(text, separator), "--ratio").Text, {}});
    }
    return set;
  }
  if (!options.Levels) return StandardLevelSet();
  return Named(system::AllLevelSets(own), *options.Levels, "--levels", "level set");
}

// The search and the list of names in the error are those of Named, shared with --levels; the
// instrument comes back as a copy.
system::TInstrument KeptInstrument(const std::string& name, const std::vector<system::TInstrument>& instruments) {
  return Named(instruments, name, "--instrument", "instrument");
}

}  // namespace octaro::cli
