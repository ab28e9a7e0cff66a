#include "ui/level_lines.h"

#include <QClipboard>
#include <QGuiApplication>

namespace octaro {

void CopyLevelLines(const std::vector<TLevelLine>& lines, const QStringList& heading) {
  QString text = heading.isEmpty() ? QString() : heading.join('\t') + '\n';
  for (const auto& [caption, value] : lines) text += caption + '\t' + value + '\n';
  QGuiApplication::clipboard()->setText(text);
}

}  // namespace octaro
