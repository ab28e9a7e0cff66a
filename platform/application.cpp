#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace octaro::platform {

namespace {

// Application-modal, so every other window is disabled while it is up; the
// window that was active gets the focus back afterwards.
void ShowErrorBox(const std::string& message) {
  QWidget* const active = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Application().Title()),
                  QString::fromStdString(message), QMessageBox::Ok, active);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (active != nullptr) active->activateWindow();
}

}  // namespace

TApplication::TApplication() : report_(ShowErrorBox) {}

TApplication& TApplication::Instance() {
  static TApplication application;
  return application;
}

void TApplication::Guarded(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  try {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    report_(message + ".");
  } catch (...) {
    // Nothing is left to tell the user with; the program goes on.
  }
}

TApplication::ErrorReport TApplication::SetErrorReport(ErrorReport report) {
  std::swap(report, report_);
  return report;
}

}  // namespace octaro::platform
