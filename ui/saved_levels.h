#pragma once
// Save Levels: the results the window shows and what they were calculated
// from, as a CSV file a spreadsheet opens.
#include <QString>
#include <array>
#include <string>

#include "calc/levels.h"
#include "system/desk.h"
#include "system/instruments.h"

class QWidget;

namespace octaro {

struct TSavedLevels {
  TRangeInput Input;                                 // the prices as typed, and the direction
  std::array<std::string, kLevelCount + 1> Results;  // as the fields show them, the range first, without padding
  system::TInstrument Instrument;
  bool RoundPrices = false;  // whole numbers, whatever the instrument's precision
  char Separator = '.';      // the decimal separator the texts are written with
};

// What a calculation saves.
TSavedLevels SavedLevelsOf(const system::TCalculation& calculation);

// The file's text: a header row, a row (name, value) for each result, then
// the inputs. Lines end with LF.
std::string LevelsFileText(const TSavedLevels& levels);

// Writes the file as every file the program writes is saved (SaveFile):
// whole or not at all, never in the place of a folder, a FIFO, a device or a
// read-only file. Empty when saved; otherwise why not, as a sentence naming
// the file, and the file as it was.
std::string SaveLevelsFile(const QString& path, const TSavedLevels& levels);

// Asks for the file in Qt's own dialog, starting at `file` (the home folder's
// levels.csv the first time), and saves the calculation there; a file that
// cannot be written is named in a box with the reason. `file` is the one
// chosen, for the next time.
void SaveLevelsAs(QWidget& parent, const system::TCalculation& calculation, QString& file);

}  // namespace octaro
