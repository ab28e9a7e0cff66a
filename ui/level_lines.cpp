#include "ui/level_lines.h"

#include <QClipboard>
#include <QGuiApplication>

namespace octaro {

void CopyLevelLines(const std::vector<TLevelLine>& lines) {
  QString text;
  for (const auto& [caption, value] : lines) text += caption + '\t' + value + '\n';
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace octaro
