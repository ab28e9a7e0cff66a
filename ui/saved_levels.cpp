#include "ui/saved_levels.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <filesystem>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "platform/message_box.h"
#include "system/levels_table.h"
#include "system/local_time.h"
#include "system/save_file.h"
#include "ui/editor_text.h"

namespace octaro {

std::string SaveLevelsFile(const QString& path, const std::string& table) {
  const std::string fault = system::SaveFile(std::filesystem::path(path.toStdU16String()), table);
  if (fault.empty()) return {};
  return AsSentence("The levels could not be saved in " + QuotedPath(QDir::toNativeSeparators(path).toStdString()) +
                    ": " + fault);
}

void SaveLevelsAs(QWidget& parent, const system::TCalculation& calculation, const system::TShownLevels& shown,
                  QString& file) {
  // The pivot points shown are calculated before a file is asked for: a
  // session that cannot be is said now, and nothing is written.
  try {
    system::CalculationTable(calculation, shown, system::LocalTimeNow());
  } catch (const std::exception& error) {
    platform::ShowErrorBox("Octaro", AsSentence(std::string("The levels could not be saved: ") + error.what()),
                           &parent);
    return;
  }
  const QDir folder = file.isEmpty() ? QDir::home() : QFileInfo(file).absoluteDir();
  const QString offered =
      folder.filePath(FromUtf8(system::LevelsFileName(calculation.Instrument.Name, system::LocalTimeNow())));
  // Qt's own dialog on every system: the same to use, and to test, everywhere.
  QFileDialog dialog(&parent, "Save Levels As", offered, "CSV files (*.csv);;All files (*)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("csv");
  // Ctrl+S reaches it from the level set window too: the keyboard goes back
  // to the window it came from.
  const QPointer<QWidget> active = QApplication::activeWindow();
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  (active != nullptr ? active.data() : &parent)->activateWindow();
  if (!chosen) return;
  file = dialog.selectedFiles().constFirst();
  // The time the rows are written, after the dialog.
  const std::string table = system::CalculationTable(calculation, shown, system::LocalTimeNow());
  const std::string fault = SaveLevelsFile(file, table);
  if (!fault.empty()) platform::ShowErrorBox("Octaro", fault, &parent);
}

}  // namespace octaro
