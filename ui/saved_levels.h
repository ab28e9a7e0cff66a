#pragma once
// Save Levels: the last calculation's levels, and those of the set the level
// set window shows while it is open, as the long table of levels
// (system/levels_table.h) in a CSV file a spreadsheet opens.
#include <QString>
#include <string>

#include "calc/ratios.h"
#include "system/desk.h"
#include "system/levels_table.h"

class QWidget;

namespace octaro {

// Writes the table as every file the program writes is saved (SaveFile):
// whole or not at all, never in the place of a folder, a FIFO, a device or a
// read-only file. Empty when saved; otherwise why not, as a sentence naming
// the file, and the file as it was.
std::string SaveLevelsFile(const QString& path, const std::string& table);

// Asks for the file in Qt's own dialog, offering the calculation's
// instrument and today's date as its name (LevelsFileName) in the folder of
// `file` (the home folder the first time), and saves there the calculation's
// table with what the level set window shows (CalculationTable); a file that
// cannot be written is named in a box with the reason. Pivot points whose
// session cannot be calculated are said in a box before any dialog. `file`
// is the one chosen, for the next time.
void SaveLevelsAs(QWidget& parent, const system::TCalculation& calculation, const system::TShownLevels& shown,
                  QString& file);

}  // namespace octaro
