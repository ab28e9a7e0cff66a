#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

#include "platform/shortened.h"

namespace octaro::platform {

namespace {

// At the box's 11-pixel font, 48 characters fill less than its 500-pixel
// line, and 1,000 characters about a dozen lines.
constexpr qsizetype kLongestRun = 48;
constexpr qsizetype kLongestMessage = 1000;

void ShowBox(QMessageBox::Icon icon, const std::string& caption, const std::string& message, QWidget* over) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  QMessageBox box(icon, QString::fromStdString(caption), FitForBox(QString::fromStdString(message)), QMessageBox::Ok,
                  over);
  box.setWindowModality(Qt::ApplicationModal);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (active != nullptr) active->activateWindow();
}

// A file name may break after each of its separators, at an invisible space
// (a file name in a message never holds one of its own: it is escaped), so
// that every folder of it can be read; only a part longer than a line is
// shortened.
QString FittedRun(const QString& run) {
  static const QRegularExpression kPart(QStringLiteral(R"([^/\\]*[/\\]?)"));
  QStringList parts;
  for (auto found = kPart.globalMatch(run); found.hasNext();) {
    const QString part = found.next().captured();
    if (!part.isEmpty()) parts << (part.size() > kLongestRun ? Shortened(part, kLongestRun - 1) : part);
  }
  return parts.join(QChar(kBreakHint));
}

}  // namespace

QString FitForBox(const QString& message) {
  static const QRegularExpression kRun(QStringLiteral("\\S{%1,}").arg(kLongestRun + 1));
  QString fitted;
  qsizetype done = 0;
  for (auto runs = kRun.globalMatch(message); runs.hasNext();) {
    const QRegularExpressionMatch run = runs.next();
    fitted += message.mid(done, run.capturedStart() - done) + FittedRun(run.captured());
    done = run.capturedEnd();
  }
  fitted += message.mid(done);
  return fitted.size() > kLongestMessage ? Shortened(fitted, kLongestMessage - 1) : fitted;
}

void ShowErrorBox(const std::string& caption, const std::string& message, QWidget* over) {
  ShowBox(QMessageBox::Critical, caption, message, over);
}

void ShowWarningBox(const std::string& caption, const std::string& message, QWidget* over) {
  ShowBox(QMessageBox::Warning, caption, message, over);
}

}  // namespace octaro::platform
