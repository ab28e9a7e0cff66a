#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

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

}  // namespace

QString FitForBox(const QString& message) {
  static const QRegularExpression kRun(QStringLiteral("\\S{%1,}").arg(kLongestRun + 1));
  QString fitted;
  qsizetype done = 0;
  for (auto runs = kRun.globalMatch(message); runs.hasNext();) {
    const QRegularExpressionMatch run = runs.next();
    fitted += message.mid(done, run.capturedStart() - done) + Shortened(run.captured(), kLongestRun - 1);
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
