#include "platform/instrument_settings.h"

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

// Writes the list into `written` with Qt's INI writer, and reads it back:
// the writer reports success for a file cut short by a full disk.
std::string WriteSettings(const QString& written, const std::vector<const system::TInstrument*>& stored,
                          const std::string& active) {
  {
    QSettings settings(written, QSettings::IniFormat);
    settings.setValue("active", QString::fromStdString(active));
    settings.beginWriteArray("instruments", static_cast<int>(stored.size()));
    for (std::size_t i = 0; i < stored.size(); ++i) {
      settings.setArrayIndex(static_cast<int>(i));
      settings.setValue("name", QString::fromStdString(stored[i]->Name));
      if (const auto* tick = std::get_if<TTick>(&stored[i]->Precision))
        settings.setValue("tick", QString::fromStdString(TickText(*tick, '.')));
      else settings.setValue("decimals", std::get<TDecimals>(stored[i]->Precision).Count);
    }
    settings.endArray();
    settings.sync();
    if (settings.status() != QSettings::NoError) return WriteFault(written);
  }
  const system::TInstrumentSettings back = system::ReadInstrumentSettings(fs::path(written.toStdU16String()));
  const bool same = back.ReadInFull() && back.Active == active &&
                    std::equal(back.Instruments.begin() + 1, back.Instruments.end(), stored.begin(), stored.end(),
                               [](const auto& read, const auto* meant) { return read == *meant; });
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

std::string SaveInstrumentSettings(const fs::path& file, const std::vector<system::TInstrument>& instruments,
                                   const std::string& active, bool keepCopy) {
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

  std::vector<const system::TInstrument*> stored;
  for (const system::TInstrument& instrument : instruments)
    if (instrument.Name != system::kStandardName) stored.push_back(&instrument);
  // Written whole beside the file, then put in its place at once: a second
  // program writing meanwhile leaves its own list or this one, never a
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
  std::string fault = WriteSettings(written, stored, active);
  if (fault.empty()) {
    PutInPlace(fs::path(written.toStdU16String()), file, error);
    if (error) fault = error.message();
  }
  if (!fault.empty()) QFile::remove(written);
  return fault;
}

}  // namespace octaro::platform
