#include "platform/shortened.h"

namespace octaro::platform {

QString Shortened(const QString& text, qsizetype keep) {
  qsizetype head = keep / 2;
  qsizetype tail = keep - head;
  if (text.at(head - 1).isHighSurrogate()) --head;
  if (text.at(text.size() - tail).isLowSurrogate()) --tail;
  return text.left(head) + QStringLiteral("\u2026") + text.right(tail);
}

}  // namespace octaro::platform
