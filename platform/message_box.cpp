#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace octaro::platform {

void ShowErrorBox(const std::string& caption, const std::string& message, QWidget* over) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(message),
                  QMessageBox::Ok, over);
  box.setWindowModality(Qt::ApplicationModal);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (active != nullptr) active->activateWindow();
}

}  // namespace octaro::platform
