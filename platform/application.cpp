#include "platform/application.h"

#include <QApplication>
#include <QWidget>

#include "platform/message_box.h"

namespace octaro::platform {

TApplication::TApplication()
    : report_([this](const std::string& message) {
        ShowErrorBox(title_, message, QApplication::activeWindow());
      }) {}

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

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    Application().HandleException(std::current_exception());
    return false;
  }
}

// exit(), not quit(): quit() first asks every window to close and gives up
// when one refuses, as a modal dialog does while it is up.
void TApplication::Terminate() { QCoreApplication::exit(0); }

TApplication::ErrorReport TApplication::SetErrorReport(ErrorReport report) {
  std::swap(report, report_);
  return report;
}

}  // namespace octaro::platform
