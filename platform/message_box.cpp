#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include "platform/application.h"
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

// A file name may break after each of its separators, so that every folder
// of it can be read. Qt breaks a line after a "/" by itself; after a "\" it
// never does (the rules of Unicode take it for a sign that belongs to what
// follows, as in \$5), so where a line of a Windows name would be too long
// it ends after a backslash, with a line break of the text's own: the name
// is seen to go on. Only a part longer than a line is shortened.
QString FittedRun(const QString& run) {
  static const QRegularExpression kPart(QStringLiteral(R"([^/\\]*[/\\]?)"));
  QString fitted;
  qsizetype line = 0;
  for (auto found = kPart.globalMatch(run); found.hasNext();) {
    QString part = found.next().captured();
    if (part.isEmpty()) continue;
    if (part.size() > kLongestRun) part = Shortened(part, kLongestRun - 1);
    if (line > 0 && line + part.size() > kLongestRun && fitted.endsWith('\\')) {
      fitted += '\n';
      line = 0;
    }
    fitted += part;
    line += part.size();
  }
  return fitted;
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

void ShowWarningBoxSoon(const std::string& caption, std::string message, QWidget& over) {
  if (message.empty()) return;
  QTimer::singleShot(0, &over, [caption, message = std::move(message), window = &over] {
    Application().Guarded([&] { ShowWarningBox(caption, message, window); });
  });
}

}  // namespace octaro::platform
