#pragma once
// Levels on the clipboard as a spreadsheet takes them: a line
// "caption<TAB>value" each, in the order shown.
#include <QString>
#include <utility>
#include <vector>

namespace octaro {

using TLevelLine = std::pair<QString, QString>;  // caption, value

void CopyLevelLines(const std::vector<TLevelLine>& lines);

}  // namespace octaro
