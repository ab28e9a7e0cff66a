#pragma once
// Levels on the clipboard as a spreadsheet takes them: a line
// "caption<TAB>value" each, in the order shown.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace octaro {

using TLevelLine = std::pair<QString, QString>;  // caption, value

// After `heading`, where given: a line of its cells, tab-separated too.
void CopyLevelLines(const std::vector<TLevelLine>& lines, const QStringList& heading = {});

}  // namespace octaro
