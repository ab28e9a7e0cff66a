#include "ui/saved_levels.h"

#include <QDir>
#include <QFileDialog>
#include <filesystem>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "platform/message_box.h"
#include "system/csv.h"
#include "system/save_file.h"

namespace octaro {

TSavedLevels SavedLevelsOf(const system::TCalculation& calculation) {
  return {calculation.Input, calculation.Results, calculation.Instrument, calculation.RoundPrices,
          calculation.Separator};
}

std::string LevelsFileText(const TSavedLevels& levels) {
  std::string text = system::CsvLine({"Field", "Value"}) + '\n';
  const auto row = [&text](std::string_view name, std::string_view value) {
    system::AppendCsvField(text, name);
    text += ',';
    system::AppendCsvField(text, value);
    text += '\n';
  };
  for (std::size_t i = 0; i < kResultCaptions.size(); ++i) row(CaptionName(kResultCaptions[i]), levels.Results[i]);
  const TRangeInput& input = levels.Input;
  row("High Price", input.HighText);
  row("Low Price", input.LowText);
  row("Start Price", input.StartText);
  row("Direction", input.Direction == TDirection::Bull ? "Bull" : "Bear");
  row("Instrument", system::ExportedText(levels.Instrument.Name));
  row("Precision",
      levels.RoundPrices ? "whole numbers" : system::PrecisionText(levels.Instrument.Precision, levels.Separator));
  return text;
}

std::string SaveLevelsFile(const QString& path, const TSavedLevels& levels) {
  const std::string fault = system::SaveFile(std::filesystem::path(path.toStdU16String()), LevelsFileText(levels));
  if (fault.empty()) return {};
  return AsSentence("The levels could not be saved in " + QuotedPath(QDir::toNativeSeparators(path).toStdString()) +
                    ": " + fault);
}

void SaveLevelsAs(QWidget& parent, const system::TCalculation& calculation, QString& file) {
  if (file.isEmpty()) file = QDir::home().filePath("levels.csv");
  // Qt's own dialog on every system: the same to use, and to test, everywhere.
  QFileDialog dialog(&parent, "Save Levels As", file, "CSV files (*.csv);;All files (*)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("csv");
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  parent.activateWindow();
  if (!chosen) return;
  file = dialog.selectedFiles().constFirst();
  const std::string fault = SaveLevelsFile(file, SavedLevelsOf(calculation));
  if (!fault.empty()) platform::ShowErrorBox("Octaro", fault, &parent);
}

}  // namespace octaro
