// Saving the settings: the file is the INI text the reader reads back,
// whatever the names hold; the old file is copied first where asked; two
// writers at once leave one list or the other, never a mixture.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <thread>

#include "calc/tick.h"
#include "platform/settings_writer.h"
#include "system/settings_file.h"
#include "tests/support/file_size_limit.h"

namespace octaro::platform {
namespace {

using system::TInstrument;

TTick Tick(std::string_view text) { return *(ParseTick(text, '.')); }

system::TSettings Settings(std::vector<TInstrument> instruments, std::string active) {
  system::TSettings settings = system::DefaultSettings();
  settings.Instruments = std::move(instruments);
  settings.Active = std::move(active);
  return settings;
}

std::string Contents(const std::filesystem::path& file) {
  QFile opened(QString::fromStdU16String(file.u16string()));
  return opened.open(QIODevice::ReadOnly) ? opened.readAll().toStdString() : "(unreadable)";
}

class InstrumentSettings : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  std::filesystem::path File() const {
    return std::filesystem::path(folder_.path().toStdU16String()) / "octaro" / "octaro.ini";
  }

  QTemporaryDir folder_;
};

TEST_F(InstrumentSettings, WritesTheIniTextTheFormatNames) {
  system::TSettings settings =
      Settings({system::StandardInstrument(), {"EUR/USD", TDecimals{5}}, {"ES", Tick("0.25")}}, "ES");
  ASSERT_EQ(SaveSettings(File(), settings, false), "");
  // No level sets of the user's own: no array of them.
  EXPECT_EQ(Contents(File()).find("[levelsets]"), std::string::npos);
  settings.LevelSets = {{"Mine", {{"0.618", "Golden pocket"}, {"-0.5", ""}}}};
  settings.ActiveLevelSet = "Mine";
  settings.LevelSetShown = true;
  ASSERT_EQ(SaveSettings(File(), settings, false), "");
  // Qt writes the keys of a section in order; on Windows, where keys are
  // the same whatever their case, in the order they were set, with CRLF.
#ifdef _WIN32
  EXPECT_EQ(Contents(File()),
            std::string("[General]\r\nactive=ES\r\nlevelset=Mine\r\nlevelsetshown=true\r\n\r\n[instruments]\r\n"
                        "size=2\r\n1\\name=EUR/USD\r\n1\\decimals=5\r\n2\\name=ES\r\n2\\tick=0.25\r\n\r\n"
                        "[levelsets]\r\nsize=1\r\n1\\name=Mine\r\n1\\ratios\\size=2\r\n1\\ratios\\1\\ratio=0.618\r\n"
                        "1\\ratios\\1\\caption=Golden pocket\r\n1\\ratios\\2\\ratio=-0.5\r\n"));
#else
  EXPECT_EQ(Contents(File()),
            std::string("[General]\nactive=ES\nlevelset=Mine\nlevelsetshown=true\n\n[instruments]\n1\\decimals=5\n"
                        "1\\name=EUR/USD\n2\\name=ES\n2\\tick=0.25\nsize=2\n\n[levelsets]\n1\\name=Mine\n"
                        "1\\ratios\\1\\caption=Golden pocket\n1\\ratios\\1\\ratio=0.618\n1\\ratios\\2\\ratio=-0.5\n"
                        "1\\ratios\\size=2\nsize=1\n"));
#endif
  const system::TSettings read = system::ReadSettings(File());
  EXPECT_TRUE(read.ReadInFull()) << system::SettingsReport(File(), read);
  EXPECT_EQ(read.LevelSets, settings.LevelSets);
  // A set measured from the end says so; one from the start says nothing.
  settings.LevelSets.push_back({"Back", {{"0.5", ""}}, TMeasuredFrom::End});
  ASSERT_EQ(SaveSettings(File(), settings, false), "");
  EXPECT_NE(Contents(File()).find("2\\from=end"), std::string::npos);
  EXPECT_EQ(Contents(File()).find("1\\from="), std::string::npos);
  EXPECT_EQ(system::ReadSettings(File()).LevelSets, settings.LevelSets);
  EXPECT_EQ(read.ActiveLevelSet, "Mine");
  EXPECT_TRUE(read.LevelSetShown);
  // Nothing left beside it: no file written on the way, no lock.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(File().parent_path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"octaro.ini"});
}

// Names that mean something to the INI format, or that it must escape, come
// back as they were.
TEST_F(InstrumentSettings, EveryNameComesBackAsItWas) {
  std::vector<TInstrument> instruments{system::StandardInstrument()};
  const char* const names[] = {"R&D",
                               "a, b",
                               "x;y",
                               "k=v",
                               "\"quoted\"",
                               "it's",
                               "back\\slash",
                               "@Size",
                               "[section]",
                               "caf\xc3\xa9 \xe2\x82\xac",
                               "#1",
                               "%20",
                               "\xe6\x97\xa5\xe7\xb5\x8c 225",
                               "trailing dot."};
  for (const char* name : names) instruments.push_back({name, TDecimals{3}});
  instruments.push_back({"1/64", Tick("0.015625")});
  ASSERT_EQ(SaveSettings(File(), Settings(instruments, "x;y"), false), "");
  const system::TSettings read = system::ReadSettings(File());
  EXPECT_TRUE(read.ReadInFull()) << system::SettingsReport(File(), read);
  EXPECT_EQ(read.Instruments, instruments);
  EXPECT_EQ(read.Active, "x;y");
}

TEST_F(InstrumentSettings, KeepsACopyOfTheOldFileOnlyWhenAsked) {
  const std::vector<TInstrument> instruments{system::StandardInstrument(), {"CL", Tick("0.01")}};
  std::filesystem::path copy = File();
  copy += ".bak";
  ASSERT_EQ(SaveSettings(File(), Settings(instruments, "CL"), false), "");
  EXPECT_FALSE(std::filesystem::exists(copy));
  const QByteArray old = "[General]\nactive=Gold\nnot ini at all\n";
  {
    QFile file(QString::fromStdU16String(File().u16string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
  }
  ASSERT_EQ(SaveSettings(File(), Settings(instruments, "CL"), true), "");
  EXPECT_EQ(Contents(copy), old.toStdString());
  EXPECT_TRUE(system::ReadSettings(File()).ReadInFull());
}

#ifndef _WIN32
// A disk that fills up while the list is written: the old settings stay,
// and the failure is said (Qt's writer alone would report success for a
// file cut short).
TEST_F(InstrumentSettings, AFullDiskLeavesTheOldFileAndSaysWhy) {
  const std::vector<TInstrument> old{system::StandardInstrument(), {"EUR/USD", TDecimals{5}}};
  ASSERT_EQ(SaveSettings(File(), Settings(old, "EUR/USD"), false), "");
  const std::string before = Contents(File());
  std::vector<TInstrument> longer{system::StandardInstrument()};
  for (int i = 0; i < 40; ++i) longer.push_back({"Instrument " + std::to_string(i), Tick("0.25")});
  std::string failure;
  {
    const test::TFileSizeLimit held(before.size() + 100);
    failure = SaveSettings(File(), Settings(longer, "Instrument 0"), false);
  }
  EXPECT_NE(failure, "");
  EXPECT_EQ(Contents(File()), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1);
}
#endif

// Qt's lock keeps two writers apart: each write is whole.
TEST_F(InstrumentSettings, TwoWritersAtOnceLeaveOneWholeList) {
  const std::vector<TInstrument> first{system::StandardInstrument(), {"EUR/USD", TDecimals{5}}};
  std::vector<TInstrument> second{system::StandardInstrument()};
  for (int i = 0; i < 40; ++i) second.push_back({"Instrument " + std::to_string(i), Tick("0.25")});
  const auto write = [this](const std::vector<TInstrument>& instruments) {
    for (int i = 0; i < 30; ++i)
      if (std::string fault = SaveSettings(File(), Settings(instruments, instruments.back().Name), false);
          !fault.empty())
        return fault;
    return std::string();
  };
  std::string firstFault;
  std::thread other([&] { firstFault = write(first); });
  const std::string secondFault = write(second);
  other.join();
  EXPECT_EQ(firstFault, "");
  EXPECT_EQ(secondFault, "");
  const system::TSettings read = system::ReadSettings(File());
  EXPECT_TRUE(read.ReadInFull()) << system::SettingsReport(File(), read);
  EXPECT_TRUE(read.Instruments == first || read.Instruments == second);
  EXPECT_EQ(read.Active, read.Instruments.back().Name);
}

}  // namespace
}  // namespace octaro::platform
