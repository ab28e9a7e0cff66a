#include "ui/levels_file.h"

#include <QDir>
#include <filesystem>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "system/csv.h"
#include "system/save_file.h"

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

}  // namespace octaro
