#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/shortened.h"

namespace octaro::platform {

namespace {

// At the box's 11-pixel font, 48 characters fill less than its 500-pixel
// line, and 1,000 characters about a dozen lines.
constexpr qsizetype kLongestRun = 48;
constexpr qsizetype kLongestMessage = 1000;

}  // namespace

QString FitForBox(const QString& message) { return Fitted(message, kLongestRun, kLongestMessage); }

namespace {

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

void ShowErrorBox(const std::string& caption, const std::string& message, QWidget* over) {
  ShowBox(QMessageBox::Critical, caption, message, over);
}

void ShowWarningBox(const std::string& caption, const std::string& message, QWidget* over) {
  ShowBox(QMessageBox::Warning, caption, message, over);
}

}  // namespace octaro::platform
