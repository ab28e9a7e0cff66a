#include "platform/settings_writer.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "calc/tick.h"
#include "calc/visible_text.h"
#include "system/settings_file.h"

namespace octaro::platform {

namespace {

namespace fs = std::filesystem;

QString FileName(const fs::path& file) {
  const std::u8string name = file.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()));
}

// Qt's writer tells no more than that it failed: the file it wrote, filled
// again, says why.
std::string WriteFault(const QString& written) {
  QFile probe(written);
  const QByteArray block(64 * 1024, ' ');
  if (probe.open(QIODevice::WriteOnly) && probe.write(block) == block.size() && probe.flush())
    return "it could not be written";
  return probe.errorString().toStdString();
}

// The user's own instruments: Standard is not stored.
std::vector<system::TInstrument> StoredInstruments(const system::TSettings& settings) {
  std::vector<system::TInstrument> stored;
  for (const system::TInstrument& instrument : settings.Instruments)
    if (instrument.Name != system::kStandardName) stored.push_back(instrument);
  return stored;
}

void WriteInstruments(QSettings& file, const std::vector<system::TInstrument>& instruments) {
  file.beginWriteArray("instruments", static_cast<int>(instruments.size()));
  for (std::size_t i = 0; i < instruments.size(); ++i) {
    file.setArrayIndex(static_cast<int>(i));
    file.setValue("name", QString::fromStdString(instruments[i].Name));
    if (const auto* tick = std::get_if<TTick>(&instruments[i].Precision))
      file.setValue("tick", QString::fromStdString(TickText(*tick, '.')));
    else file.setValue("decimals", std::get<TDecimals>(instruments[i].Precision).Count);
  }
  file.endArray();
}

// None: no array, as a file from before there were level sets.
void WriteLevelSets(QSettings& file, const std::vector<TLevelSet>& sets) {
  if (sets.empty()) return;
  file.beginWriteArray("levelsets", static_cast<int>(sets.size()));
  for (std::size_t i = 0; i < sets.size(); ++i) {
    file.setArrayIndex(static_cast<int>(i));
    file.setValue("name", QString::fromStdString(sets[i].Name));
    if (sets[i].From == TMeasuredFrom::End) file.setValue("from", "end");
    file.beginWriteArray("ratios", static_cast<int>(sets[i].Ratios.size()));
    for (std::size_t k = 0; k < sets[i].Ratios.size(); ++k) {
      file.setArrayIndex(static_cast<int>(k));
      file.setValue("ratio", QString::fromStdString(sets[i].Ratios[k].Text));
      if (!sets[i].Ratios[k].Caption.empty())
        file.setValue("caption", QString::fromStdString(sets[i].Ratios[k].Caption));
    }
    file.endArray();
  }
  file.endArray();
}

// Writes the settings into `written` with Qt's INI writer, and reads them
// back: the writer reports success for a file cut short by a full disk.
std::string WriteSettings(const QString& written, const system::TSettings& settings) {
  const std::vector<system::TInstrument> instruments = StoredInstruments(settings);
  {
    QSettings file(written, QSettings::IniFormat);
    file.setValue("active", QString::fromStdString(settings.Active));
    file.setValue("levelset", QString::fromStdString(settings.ActiveLevelSet));
    file.setValue("levelsetshown", settings.LevelSetShown);
    WriteInstruments(file, instruments);
    WriteLevelSets(file, settings.LevelSets);
    file.sync();
    if (file.status() != QSettings::NoError) return WriteFault(written);
  }
  const system::TSettings back = system::ReadSettings(fs::path(written.toStdU16String()));
  const bool same = back.ReadInFull() && back.Active == settings.Active &&
                    std::vector(back.Instruments.begin() + 1, back.Instruments.end()) == instruments &&
                    back.LevelSets == settings.LevelSets && back.ActiveLevelSet == settings.ActiveLevelSet &&
                    back.LevelSetShown == settings.LevelSetShown;
  return same ? std::string() : WriteFault(written);
}

// Windows refuses to replace a file for the moment another program is
// putting its own in the same place: the rename is tried again for a while.
void PutInPlace(const fs::path& from, const fs::path& to, std::error_code& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::rename(from, to, error);
    if (error != std::errc::permission_denied) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

std::string SaveSettings(const fs::path& file, const system::TSettings& settings, bool keepCopy) {
  if (file.empty()) return "the environment names no folder for them";
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::is_directory(status)) return "it is a folder";
  const bool exists = fs::exists(status);
  // A pipe or a device would be waited on, or replaced, by a copy or a write.
  if (exists && !fs::is_regular_file(status)) return "it is not a regular file";
  fs::create_directories(file.parent_path(), error);
  if (error) return "its folder could not be made: " + error.message();
  if (keepCopy && exists) {
    fs::path copy = file;
    copy += ".bak";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
    if (error) {
      const std::u8string name = copy.u8string();
      return "a copy of it could not be kept in " + QuotedPath(std::string(name.begin(), name.end())) + ": " +
             error.message();
    }
  }

  // Written whole beside the file, then put in its place at once: a second
  // program writing meanwhile leaves its own settings or these, never a
  // mixture (Qt's writer would merge the keys it finds in the file).
  QString written;
  {
    // Only the name is taken: Qt's writer on Windows cannot open a file
    // that a temporary-file object still holds.
    QTemporaryFile temporary(FileName(file) + ".XXXXXX");
    if (!temporary.open()) return temporary.errorString().toStdString();
    temporary.setAutoRemove(false);
    written = temporary.fileName();
  }
  std::string fault = WriteSettings(written, settings);
  if (fault.empty()) {
    PutInPlace(fs::path(written.toStdU16String()), file, error);
    if (error) fault = error.message();
  }
  if (!fault.empty()) QFile::remove(written);
  return fault;
}

}  // namespace octaro::platform
