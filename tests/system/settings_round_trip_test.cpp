// The reader and the writer against QSettings itself: whatever QSettings
// writes, the reader reads back the same, and whatever the writer writes,
// QSettings reads as the reader does.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "calc/tick.h"
#include "calc/visible_text.h"
#include "system/settings_file.h"

namespace octaro::system {
namespace {

TTick Tick(std::string_view text) { return *(ParseTick(text, '.')); }

std::string PrecisionOf(const TInstrument& instrument) { return PrecisionText(instrument.Precision, '.'); }

// Saved as the window saves: everything cleared, the active name, then the
// user's instruments as an array.
void Save(const std::filesystem::path& file, const std::string& active, const std::vector<TInstrument>& instruments) {
  QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
  settings.clear();
  settings.setValue("active", QString::fromStdString(active));
  settings.beginWriteArray("instruments", static_cast<int>(instruments.size()));
  for (std::size_t i = 0; i < instruments.size(); ++i) {
    settings.setArrayIndex(static_cast<int>(i));
    settings.setValue("name", QString::fromStdString(instruments[i].Name));
    if (const auto* tick = std::get_if<TTick>(&instruments[i].Precision))
      settings.setValue("tick", QString::fromStdString(TickText(*tick, '.')));
    else settings.setValue("decimals", std::get<TDecimals>(instruments[i].Precision).Count);
  }
  settings.endArray();
  settings.sync();
  ASSERT_EQ(settings.status(), QSettings::NoError);
}

class SettingsRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  std::filesystem::path File() const { return std::filesystem::path(folder_.path().toStdString()) / "octaro.ini"; }

 private:
  QTemporaryDir folder_;
};

// Names that mean something to the INI format or to QSettings' typed
// values, outside ASCII, at the longest, and every precision's form.
TEST_F(SettingsRoundTrip, EveryValidNameComesBackAsWritten) {
  std::string longest;
  for (int i = 0; i < 64; ++i) longest += "\u20AC";
  const std::vector<TInstrument> written{
      {"Gold, spot", TDecimals{2}},
      {"a;b # not a comment", TDecimals{0}},
      {"x=y", TDecimals{9}},
      {"\"quoted\" and 'single'", Tick("0.25")},
      {"back\\slash \\n \\x41", Tick("0.015625")},
      {"@", TDecimals{1}},
      {"@at", TDecimals{1}},
      {"@@two", TDecimals{1}},
      {"@Invalid()", TDecimals{1}},
      {"@ByteArray(bytes)", TDecimals{1}},
      {"@String(text)", TDecimals{1}},
      {"@Variant(x)", TDecimals{1}},
      {"[instruments]", TDecimals{3}},
      {"size", TDecimals{3}},
      {"%41 %U0041 %", TDecimals{3}},
      {"two  blanks", Tick("5")},
      {"\u00DCnic\u00F6de \u65E5\u672C \U0001F4C8", Tick("0.00000001")},
      {longest, Tick("12.5")},
  };
  Save(File(), "@@two", written);

  const TSettings read = ReadSettings(File());
  EXPECT_TRUE(read.ReadInFull()) << SettingsReport(File(), read);
  EXPECT_TRUE(read.Exists);
  EXPECT_EQ(read.Active, "@@two");
  ASSERT_EQ(read.Instruments.size(), written.size() + 1);
  EXPECT_EQ(read.Instruments[0].Name, kStandardName);
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(written[i].Name);
    EXPECT_EQ(read.Instruments[i + 1].Name, written[i].Name);
    EXPECT_EQ(PrecisionOf(read.Instruments[i + 1]), PrecisionOf(written[i]));
  }
}

// A name the reader refuses is still read exactly: the message quotes the
// very text QSettings was given.
TEST_F(SettingsRoundTrip, RefusedNamesAreNamedAsWritten) {
  const std::vector<std::string> names{
      std::string("nul\0inside", 10),
      "tab\there",
      "line\nend",
      "carriage\rreturn",
      "bell\a",
      "\x01\x1F\x7F",
      " leading blank",
      "trailing blank ",
      "\t",
      "C1 \u0085 control",
      "zero\u200Bwidth",
      "Standard",
      "",
  };
  std::vector<TInstrument> written;
  for (const std::string& name : names) written.push_back({name, TDecimals{4}});
  Save(File(), "", written);

  const TSettings read = ReadSettings(File());
  EXPECT_EQ(read.Instruments.size(), 1u);
  ASSERT_EQ(read.Skipped.size(), names.size() + 1);  // and the active name
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(VisibleText(names[i]));
    const std::vector<std::string> others{std::string(kStandardName)};
    EXPECT_EQ(read.Skipped[i], "instrument " + std::to_string(i + 1) + ": " + InstrumentNameFault(names[i], others));
  }
  EXPECT_EQ(read.Skipped.back(), "the active instrument '' is not among the instruments");
}

// The user removed every instrument of their own: only Standard, and not
// the ready-made ones again.
TEST_F(SettingsRoundTrip, AnEmptyListStaysEmpty) {
  Save(File(), "Standard", {});
  const TSettings read = ReadSettings(File());
  EXPECT_TRUE(read.ReadInFull()) << SettingsReport(File(), read);
  ASSERT_EQ(read.Instruments.size(), 1u);
  EXPECT_EQ(read.Instruments[0].Name, kStandardName);
  EXPECT_EQ(read.Active, kStandardName);
}

// Names that mean something to the format, each precision, sets from
// either end with their captions, and keys of a newer version: QSettings
// reads the writer's file as the reader does.
TEST_F(SettingsRoundTrip, QtReadsWhatTheWriterWrites) {
  TSettings settings = SettingsFromText("[General]\nfuturekey=\"a, b\"\n[window]\nsize\\w=400\n");
  const std::vector<std::string> names{
      "Gold, spot", "a;b # c", "x=y",         "\"quoted\"",      "back\\slash \\n",
      "@",          "@@two",   "@Variant(x)", " inner  blanks ", "\u00DCnic\u00F6de \U0001F4C8"};
  settings.Instruments = {StandardInstrument()};
  for (std::size_t i = 0; i < names.size(); ++i)
    settings.Instruments.push_back(
        {names[i], i % 2 == 0 ? TPrecision(TDecimals{static_cast<int>(i % 10)}) : Tick("0.015625"), NewEntryId()});
  settings.Instruments[9].Name = "inner  blanks";
  settings.Kept.InstrumentKeys[settings.Instruments[1].Id] = {{"colour", "blue"}};
  settings.Active = names[2];
  settings.LevelSets = {{{"Mine, too", {{"0.618", "=HYPERLINK(\"x\")"}, {"-0.5", ""}}, TMeasuredFrom::End}, "s"}};
  settings.ActiveLevelSet = "Mine, too";
  settings.LevelSetShown = true;
  const std::string text = SettingsText(settings);
  {
    QFile file(QString::fromStdString(File().string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
  }
  const TSettings read = ReadSettings(File());
  ASSERT_TRUE(read.ReadInFull()) << SettingsReport(File(), read);
  QSettings qt(QString::fromStdString(File().string()), QSettings::IniFormat);
  ASSERT_EQ(qt.status(), QSettings::NoError);
  EXPECT_EQ(qt.value("active").toString().toStdString(), read.Active);
  EXPECT_EQ(qt.value("levelset").toString().toStdString(), read.ActiveLevelSet);
  EXPECT_EQ(qt.value("levelsetshown").toString(), QString("true"));
  EXPECT_EQ(qt.value("futurekey").toStringList(), (QStringList{"a, b"}));
  EXPECT_EQ(qt.value("window/size/w").toInt(), 400);
  const int count = qt.beginReadArray("instruments");
  ASSERT_EQ(count + 1, static_cast<int>(read.Instruments.size()));
  for (int i = 0; i < count; ++i) {
    qt.setArrayIndex(i);
    const TInstrument& instrument = read.Instruments[static_cast<std::size_t>(i) + 1];
    SCOPED_TRACE(instrument.Name);
    EXPECT_EQ(qt.value("name").toString().toStdString(), instrument.Name);
    EXPECT_EQ(qt.value("id").toString().toStdString(), instrument.Id);
    EXPECT_EQ(qt.value("colour").toString(), i == 0 ? QString("blue") : QString());
    if (const auto* tick = std::get_if<TTick>(&instrument.Precision))
      EXPECT_EQ(qt.value("tick").toString().toStdString(), TickText(*tick, '.'));
    else EXPECT_EQ(qt.value("decimals").toInt(), std::get<TDecimals>(instrument.Precision).Count);
  }
  qt.endArray();
  ASSERT_EQ(qt.beginReadArray("levelsets"), 1);
  qt.setArrayIndex(0);
  EXPECT_EQ(qt.value("name").toString(), QString("Mine, too"));
  EXPECT_EQ(qt.value("from").toString(), QString("end"));
  ASSERT_EQ(qt.beginReadArray("ratios"), 2);
  qt.setArrayIndex(0);
  EXPECT_EQ(qt.value("ratio").toString(), QString("0.618"));
  EXPECT_EQ(qt.value("caption").toString(), QString("=HYPERLINK(\"x\")"));
  qt.setArrayIndex(1);
  EXPECT_EQ(qt.value("ratio").toString(), QString("-0.5"));
  EXPECT_FALSE(qt.contains("caption"));
}

}  // namespace
}  // namespace octaro::system
