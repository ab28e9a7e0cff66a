#include "platform/shortened.h"

#include <QRegularExpression>

namespace octaro::platform {

QString Shortened(const QString& text, qsizetype keep) {
  qsizetype head = keep / 2;
  qsizetype tail = keep - head;
  if (text.at(head - 1).isHighSurrogate()) --head;
  if (text.at(text.size() - tail).isLowSurrogate()) --tail;
  return text.left(head) + QStringLiteral("\u2026") + text.right(tail);
}

QString Fitted(const QString& message, qsizetype longestRun, qsizetype longest) {
  const QRegularExpression run(QStringLiteral("\\S{%1,}").arg(longestRun + 1));
  QString fitted;
  qsizetype done = 0;
  for (auto runs = run.globalMatch(message); runs.hasNext();) {
    const QRegularExpressionMatch found = runs.next();
    fitted += message.mid(done, found.capturedStart() - done) + Shortened(found.captured(), longestRun - 1);
    done = found.capturedEnd();
  }
  fitted += message.mid(done);
  return fitted.size() > longest ? Shortened(fitted, longest - 1) : fitted;
}

}  // namespace octaro::platform
