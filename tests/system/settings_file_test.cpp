#include "system/settings_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/visible_text.h"

namespace octaro::system {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Texts(const std::vector<TInstrument>& instruments) {
  std::vector<std::string> texts;
  for (const TInstrument& instrument : instruments) texts.push_back(InstrumentText(instrument, '.'));
  return texts;
}

const std::vector<std::string> kReadyMade = Texts(DefaultInstruments());

std::vector<TLevelSet> Sets(const std::vector<TOwnSet>& own) {
  std::vector<TLevelSet> sets;
  for (const TOwnSet& set : own) sets.push_back(set.Set);
  return sets;
}

class SettingsFiles : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("octaro-settings-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& text, const std::string& name = "octaro.ini") {
    const fs::path file = folder_ / name;
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    EXPECT_TRUE(out) << "cannot write " << file;
    return file;
  }

  fs::path folder_;
};

// What each entry of a file gives: what is kept, what is active, and the
// phrase that names each entry left out.
TEST_F(SettingsFiles, KeepsEveryValidEntryAndNamesEachBadOne) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> instruments;
    std::string active;
    std::vector<std::string> skipped;
  } cases[] = {
      {"as the window writes it",
       "[General]\nactive=Gold\n\n[instruments]\n1\\name=Gold\n1\\decimals=3\n2\\name=ES\n2\\tick=0.25\nsize=2\n",
       {"Standard \u00B7 2 decimals", "Gold \u00B7 3 decimals", "ES \u00B7 tick 0.25"},
       "Gold",
       {}},
      {"no instruments array: the ready-made ones", "[General]\nactive=ZN\n", kReadyMade, "ZN", {}},
      {"an empty file", "", kReadyMade, "Standard", {}},
      {"an empty array: Standard alone", "[instruments]\nsize=0\n", {"Standard \u00B7 2 decimals"}, "Standard", {}},
      {"decimals 99, tick abc",
       "[instruments]\n1\\name=Gold\n1\\decimals=99\n2\\name=Oil\n2\\tick=abc\n3\\name=Gas\n3\\tick=0.001\n",
       {"Standard \u00B7 2 decimals", "Gas \u00B7 tick 0.001"},
       "Standard",
       {"instrument 1 ('Gold'): the decimals must be a number from 0 to 9, not '99'",
        "instrument 2 ('Oil'): the tick must be a positive price such as 0.25 or 0.0001 (the decimal separator is "
        "\".\"), not 'abc'"}},
      {"a tick with a comma: always stored with a point",
       "[instruments]\n1\\name=Oil\n1\\tick=\"0,01\"\n",
       {"Standard \u00B7 2 decimals"},
       "Standard",
       {"instrument 1 ('Oil'): the tick must be a positive price such as 0.25 or 0.0001 (the decimal separator is "
        "\".\"), not '0,01'"}},
      {"neither or both precisions, no name",
       "[instruments]\n1\\name=A\n2\\name=B\n2\\decimals=1\n2\\tick=0.5\n3\\decimals=4\n",
       {"Standard \u00B7 2 decimals"},
       "Standard",
       {"instrument 1 ('A') has neither decimals nor a tick", "instrument 2 ('B') has both decimals and a tick",
        "instrument 3 has no name"}},
      {"duplicate names and Standard: the first one is kept",
       "[instruments]\n1\\name=EUR/USD\n1\\decimals=5\n2\\name=EUR/"
       "USD\n2\\decimals=4\n3\\name=Standard\n3\\decimals=2\n",
       {"Standard \u00B7 2 decimals", "EUR/USD \u00B7 5 decimals"},
       "Standard",
       {"instrument 2: there is already an instrument named 'EUR/USD'",
        "instrument 3: there is already an instrument named 'Standard'"}},
      {"control characters, blanks at the ends, too long",
       "[instruments]\n1\\name=Tab\\tX\n1\\decimals=1\n2\\name=\"Esc\\x1b[2J\"\n2\\decimals=1\n"
       "3\\name=\" Gold\"\n3\\decimals=1\n4\\name=" +
           std::string(65, 'x') + "\n4\\decimals=1\n",
       {"Standard \u00B7 2 decimals"},
       "Standard",
       {"instrument 1: the name 'Tab\\x09X' holds a character that cannot be seen",
        "instrument 2: the name 'Esc\\x1b[2J' holds a character that cannot be seen",
        "instrument 3: the name ' Gold' begins or ends with a blank",
        "instrument 4: the name '" + std::string(65, 'x') + "' is longer than 64 characters"}},
      {"values QSettings would not read as one text",
       "[General]\nactive=a, b\n[instruments]\n1\\name=Gold, spot\n1\\decimals=1\n2\\name=@ByteArray(Oil)\n"
       "2\\decimals=1\n3\\name=Gas\n3\\decimals=1,2\n",
       {"Standard \u00B7 2 decimals"},
       "Standard",
       {"instrument 1: the name is not a single text", "instrument 2: the name is not a single text",
        "instrument 3 ('Gas'): the decimals is not a single text", "the active instrument is not a single text"}},
      {"the active one unknown, or left out",
       "[General]\nactive=Gold\n[instruments]\n1\\name=Gold\n1\\decimals=12\n2\\name=Oil\n2\\decimals=2\n",
       {"Standard \u00B7 2 decimals", "Oil \u00B7 2 decimals"},
       "Standard",
       {"instrument 1 ('Gold'): the decimals must be a number from 0 to 9, not '12'",
        "the active instrument 'Gold' is not among the instruments"}},
      {"lines that are not INI among those that are: named, and nothing under a section left open",
       "[General]\nactive=Gold\n\nGold\n[instruments]\n1\\name=Gold\n1\\decimals=3\n1\\tick\n[instruments\n"
       "2\\name=Oil\n2\\decimals=2\n",
       {"Standard \u00B7 2 decimals", "Gold \u00B7 3 decimals"},
       "Gold",
       {"line 4 is neither a [section] nor a key=value", "line 8 is neither a [section] nor a key=value",
        "line 9 is neither a [section] nor a key=value"}},
      // By hand, or on Windows: a byte-order mark, CR LF, comments, blanks
      // around keys, groups in keys, percent-encoded names, entries by
      // number rather than by their order in the file, keys of no entry;
      // values are not percent-encoded, and an unknown escape drops its
      // backslash and letter. An entry whose number is not one is named.
      {"every form the format allows",
       "\xEF\xBB\xBF; written by hand\r\n# on Windows\r\n\r\n[general]\r\n  active = Gold  ; the one in use\r\n"
       "instruments\\2\\name=Silver\r\ninstruments\\2\\tick=0.05\r\n[%69nstruments]\r\n1\\name = \"Gold\"\r\n"
       "1\\decimals=3\r\n1\\colour=gold\r\n3%5Cname=not an entry's\r\n10\\name=%U0041 \\u00e9 Copper\r\n"
       "10\\tick=0.0005\r\n01\\name=not an entry\r\nsize=3\r\n",
       {"Standard \u00B7 2 decimals", "Gold \u00B7 3 decimals", "Silver \u00B7 tick 0.05",
        "%U0041 00e9 Copper \u00B7 tick 0.0005"},
       "Gold",
       {"instrument '01': the number '01' is not a whole number from 1 to 999999999 without a leading zero"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Write(c.text);
    const TSettings read = ReadSettings(file);
    EXPECT_EQ(Texts(read.Instruments), c.instruments);
    EXPECT_EQ(read.Active, c.active);
    EXPECT_EQ(read.Skipped, c.skipped);
    EXPECT_EQ(read.Problem, "");
    EXPECT_TRUE(read.Exists);
    EXPECT_EQ(read.ReadInFull(), c.skipped.empty());
  }
}

// A file no user could have meant: nothing of it is taken, the ready-made
// instruments are, and nothing waits on it.
// Level sets: each valid one kept in its order, a bad one left out whole
// and named once, the chosen set and the window's state.
TEST_F(SettingsFiles, KeepsEveryValidLevelSetAndNamesEachBadOne) {
  const std::string ok = "ratios\\1\\ratio=0.5\n";
  const struct {
    const char* what;
    std::string text;
    std::vector<TLevelSet> sets;
    std::string active;
    bool shown;
    std::vector<std::string> skipped;
  } cases[] = {
      {"as the window writes it",
       "[General]\nlevelset=Mine\nlevelsetshown=true\n[levelsets]\n1\\name=Mine\n1\\ratios\\1\\caption=Golden "
       "pocket\n1\\ratios\\1\\ratio=0.618\n1\\ratios\\2\\ratio=-0.5\n1\\ratios\\size=2\nsize=1\n",
       {{"Mine", {{"0.618", "Golden pocket"}, {"-0.5", ""}}}},
       "Mine",
       true,
       {}},
      {"retracements measured from the end; without the key, from the start",
       "[levelsets]\n1\\name=Back\n1\\from=end\n1\\" + ok + "2\\name=On\n2\\from=start\n2\\" + ok + "3\\name=Old\n3\\" +
           ok + "4\\name=Odd\n4\\from=middle\n4\\" + ok,
       {{"Back", {{"0.5", ""}}, TMeasuredFrom::End}, {"On", {{"0.5", ""}}}, {"Old", {{"0.5", ""}}}},
       "Standard",
       false,
       {"level set 4 ('Odd'): where its levels are measured from must be start or end, not 'middle'"}},
      {"none: Standard chosen, the window closed", "", {}, "Standard", false, {}},
      {"a built-in set chosen", "levelset=Fibonacci extensions\n", {}, "Fibonacci extensions", false, {}},
      {"ratios in the order of their numbers, duplicates kept",
       "[levelsets]\n1\\name=A\n1\\ratios\\2\\ratio=1\n1\\ratios\\1\\ratio=0.5\n1\\ratios\\3\\ratio=0.5\n",
       {{"A", {{"0.5", ""}, {"1", ""}, {"0.5", ""}}}},
       "Standard",
       false,
       {}},
      {"every kind of bad set, and the good one after them",
       "levelset=Gone\nlevelsetshown=yes\n[levelsets]\n1\\ratios\\1\\ratio=0.5\n2\\name=Standard\n2\\" + ok +
           "3\\name=Bad\n3\\ratios\\1\\ratio=0.5\n3\\ratios\\2\\ratio=abc\n4\\name=Far\n4\\ratios\\1\\ratio=1001\n"
           "5\\name=Empty\n6\\name=Blank\n6\\ratios\\1\\ratio=1\n6\\ratios\\1\\caption=\" x\"\n7\\name=NoValue\n7\\"
           "ratios\\1\\caption=c\n8\\name=Good\n8\\" +
           ok + "9\\name=Good\n9\\" + ok,
       {{"Good", {{"0.5", ""}}}},
       "Standard",
       false,
       {"level set 1 has no name", "level set 2 ('Standard'): there is already a level set named 'Standard'",
        "level set 3 ('Bad'): level 2: the ratio must be a number such as 0.618 or -0.5 (the decimal separator is "
        "\".\"), not 'abc'",
        "level set 4 ('Far'): level 1: the ratio '1001' is outside -1000 to 1000",
        "level set 5 ('Empty'): a level set needs at least one ratio",
        "level set 6 ('Blank'): level 1: the caption ' x' begins or ends with a blank",
        "level set 7 ('NoValue'): level 1 has no ratio",
        "level set 9 ('Good'): there is already a level set named 'Good'",
        "whether the level set window is open is neither true nor false",
        "the active level set 'Gone' is not among the level sets"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TSettings read = SettingsFromText(c.text);
    EXPECT_EQ(Sets(read.LevelSets), c.sets);
    EXPECT_EQ(read.ActiveLevelSet, c.active);
    EXPECT_EQ(read.LevelSetShown, c.shown);
    EXPECT_EQ(read.Skipped, c.skipped);
  }
}

TEST_F(SettingsFiles, RefusesWhatIsNotASmallIniFileAtOnce) {
  const std::string entry = "[instruments]\n1\\name=Gold\n1\\decimals=3\n";
  std::vector<std::pair<fs::path, std::string>> cases{
      {folder_, "is not a regular file"},
      {Write(entry + std::string(kMaxSettingsFileBytes, ';'), "large.ini"), "is larger than 1 MiB"},
      {Write(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "image.ini"), "is not UTF-8 text"},
      {Write(std::string("\xFF\xFE[\0G\0e\0n\0e\0r\0a\0l\0]\0", 20), "utf16.ini"), "is UTF-16 text, not UTF-8"},
      {Write("[General]\nactive=Caf\xE9\n", "latin1.ini"), "is not UTF-8 text"},
      {Write("[instruments]\n1\\name=\xED\xA0\x80\n", "surrogate.ini"), "is not UTF-8 text"},
      {Write("\n\n; nothing but junk\nhigh low\n[open\n", "junk.ini"),
       "is not an INI file: line 4 is neither a [section] nor a key=value"},
  };
#ifndef _WIN32
  const fs::path fifo = folder_ / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  cases.emplace_back(fifo, "is not a regular file");
  cases.emplace_back("/dev/zero", "is not a regular file");
  // A regular file whose reading fails, for root too.
  cases.emplace_back("/proc/self/mem", "cannot be read: Input/output error");
  if (::geteuid() != 0) {
    const fs::path locked = Write(entry, "locked.ini");
    fs::permissions(locked, fs::perms::none);
    cases.emplace_back(locked, "cannot be read: Permission denied");
  }
#endif
  for (const auto& [file, problem] : cases) {
    SCOPED_TRACE(file);
    const TSettings read = ReadSettings(file);
    EXPECT_EQ(read.Problem, problem);
    EXPECT_EQ(Texts(read.Instruments), kReadyMade);
    EXPECT_EQ(read.Active, "Standard");
    EXPECT_EQ(read.Skipped, std::vector<std::string>());
    EXPECT_TRUE(read.Exists);
    EXPECT_FALSE(read.ReadInFull());
  }
}

TEST_F(SettingsFiles, ReadsAFileOfTheLargestSizeAndNoneAtAll) {
  const std::string entry = "[instruments]\n1\\name=Gold\n1\\decimals=3\n";
  const TSettings largest = ReadSettings(Write(entry + std::string(kMaxSettingsFileBytes - entry.size(), '\n')));
  EXPECT_EQ(largest.Problem, "");
  EXPECT_EQ(Texts(largest.Instruments),
            (std::vector<std::string>{"Standard \u00B7 2 decimals", "Gold \u00B7 3 decimals"}));

  for (const fs::path& missing : {folder_ / "none.ini", folder_ / "no folder" / "octaro.ini", fs::path()}) {
    SCOPED_TRACE(missing);
    const TSettings read = ReadSettings(missing);
    EXPECT_TRUE(read.ReadInFull());
    EXPECT_FALSE(read.Exists);
    EXPECT_EQ(Texts(read.Instruments), kReadyMade);
    EXPECT_EQ(read.Active, "Standard");
    EXPECT_EQ(SettingsReport(missing, read), "");
  }
}

// Ten thousand entries: the first hundred are kept, each other one named.
TEST_F(SettingsFiles, KeepsAtMostTheLargestNumberOfInstruments) {
  std::string text = "[General]\nactive=I150\n[instruments]\n";
  for (int i = 1; i <= 10000; ++i) {
    const std::string n = std::to_string(i);
    text += n + "\\name=I" + n + "\n" + n + "\\decimals=" + std::to_string(i % 10) + "\n";
  }
  const TSettings read = ReadSettings(Write(text + "size=10000\n"));
  ASSERT_EQ(read.Instruments.size(), kMaxInstruments + 1);
  EXPECT_EQ(InstrumentText(read.Instruments.back(), '.'), "I100 \u00B7 0 decimals");
  ASSERT_EQ(read.Skipped.size(), 10000 - kMaxInstruments + 1);
  EXPECT_EQ(read.Skipped.front(), "instrument 101 ('I101'): there are already 100 instruments besides Standard");
  EXPECT_EQ(read.Skipped[read.Skipped.size() - 2],
            "instrument 10000 ('I10000'): there are already 100 instruments besides Standard");
  EXPECT_EQ(read.Skipped.back(), "the active instrument 'I150' is not among the instruments");
  EXPECT_EQ(read.Active, "Standard");
}

TEST_F(SettingsFiles, ReportSaysWhichFileAndWhatWasSkippedOnce) {
  const fs::path file = folder_ / "bad\x1b[0m.ini";
  // Shown as any outside text is; on Windows, with its backslashes doubled.
  const std::string shown = VisiblePath((folder_ / "bad").string()) + "\\x1b[0m.ini";
  TSettings settings = DefaultSettings();
  settings.Problem = "is not a regular file";
  settings.Exists = true;
  EXPECT_EQ(SettingsReport(file, settings), "The settings file " + shown +
                                                " is not a regular file; the ready-made instruments are used.\n"
                                                "The file is left as it is until a setting is changed.");

  settings.Problem.clear();
  settings.Skipped = {"instrument 1 has no name", "instrument 2 has no name"};
  EXPECT_EQ(SettingsReport(file, settings), "The settings file " + shown +
                                                " holds settings that were skipped:\n"
                                                "- instrument 1 has no name\n"
                                                "- instrument 2 has no name\n"
                                                "Everything else in it was read. Entries skipped stay in the file as "
                                                "they are.");
  // What a save would not write back is kept in a copy.
  settings.CopyFirst = true;
  EXPECT_EQ(SettingsReport(file, settings).substr(SettingsReport(file, settings).find("Everything")),
            "Everything else in it was read. Entries skipped stay in the file as they are. A copy of the file is kept "
            "as 'bad\\x1b[0m.ini.bak' before a change is saved.");

  settings.Skipped.clear();
  for (int i = 1; i <= 25; ++i) settings.Skipped.push_back("instrument " + std::to_string(i) + " has no name");
  const std::string many = SettingsReport(file, settings);
  EXPECT_NE(many.find("- instrument 10 has no name\n- and 15 more\n"), std::string::npos) << many;
  EXPECT_EQ(many.find("instrument 11 "), std::string::npos) << many;

  settings.Skipped.clear();
  EXPECT_EQ(SettingsReport(file, settings), "");
}

// Sets the variables for one test and puts back what was there.
class TEnvironment {
 public:
  void Set(const char* name, const char* value) {
    if (saved_.count(name) == 0) {
      const char* old = std::getenv(name);
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    Put(name, value);
  }
  ~TEnvironment() {
    for (const auto& [name, value] : saved_) Put(name.c_str(), value ? value->c_str() : nullptr);
  }

 private:
  static void Put(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
#endif
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SettingsFilePath, FollowsThePlatformsPlaceForUserSettings) {
  const struct {
    const char* config;  // nullptr: unset
    const char* home;
    std::string path;  // empty: none
  } cases[] = {
#ifdef _WIN32
      {"C:\\Users\\Ann\\AppData\\Roaming", nullptr, "C:\\Users\\Ann\\AppData\\Roaming\\Octaro\\octaro.ini"},
      {nullptr, nullptr, ""},
      {"Roaming", nullptr, ""},
  };
  const char* configVariable = "APPDATA";
#else
      {"/home/ann/cfg", "/home/ann", "/home/ann/cfg/octaro/octaro.ini"},
      {nullptr, "/home/ann", "/home/ann/.config/octaro/octaro.ini"},
      {"", "/home/ann", "/home/ann/.config/octaro/octaro.ini"},
      {"cfg", "/home/ann", "/home/ann/.config/octaro/octaro.ini"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"cfg", "ann", ""},
  };
  const char* configVariable = "XDG_CONFIG_HOME";
#endif
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "(unset)");
    TEnvironment environment;
    environment.Set(configVariable, c.config);
    environment.Set("HOME", c.home);
    EXPECT_EQ(SettingsFilePath(), fs::path(c.path));
  }
}

}  // namespace
}  // namespace octaro::system
