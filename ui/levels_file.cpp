#include "ui/levels_file.h"

#include <QDir>
#include <QSaveFile>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "system/csv.h"

namespace octaro {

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
  row("Instrument", levels.Instrument.Name);
  row("Precision",
      levels.RoundPrices ? "whole numbers" : system::PrecisionText(levels.Instrument.Precision, levels.Separator));
  return text;
}

std::string SaveLevelsFile(const QString& path, const TSavedLevels& levels) {
  const std::string text = LevelsFileText(levels);
  QSaveFile file(path);
  const bool saved = file.open(QIODevice::WriteOnly) &&
                     file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                     file.commit();
  if (saved) return {};
  return AsSentence("The levels could not be saved in " + Quoted(QDir::toNativeSeparators(path).toStdString()) + ": " +
                    file.errorString().toStdString());
}

}  // namespace octaro
