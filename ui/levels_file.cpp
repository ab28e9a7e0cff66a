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
  QSaveFile file(path);
  // Unbuffered, so that each write is the system's: Qt commits a file whose
  // buffered write fell short (the file system full, the size limit
  // reached) as if it were whole. A short write is followed by another for
  // the rest, which fails and says why. Uncommitted, the file given is left
  // as it was and the temporary one goes with `file`.
  const std::string text = LevelsFileText(levels);
  std::string_view rest = text;
  bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  while (written && !rest.empty()) {
    const qint64 count = file.write(rest.data(), static_cast<qint64>(rest.size()));
    written = count > 0;
    if (written) rest.remove_prefix(static_cast<std::size_t>(count));
  }
  if (written && file.commit()) return {};
  return AsSentence("The levels could not be saved in " + QuotedPath(QDir::toNativeSeparators(path).toStdString()) +
                    ": " + file.errorString().toStdString());
}

}  // namespace octaro
