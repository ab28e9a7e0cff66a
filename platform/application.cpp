#include "platform/application.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "platform/message_box.h"

namespace octaro::platform {

TApplication::TApplication()
    : report_([this](const std::string& message) { ShowErrorBox(title_, message, QApplication::activeWindow()); }) {}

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
    report_(AsSentence(std::move(message)));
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

namespace {

// What Qt says while the application is made, held back so that a failure
// can be told in one line; on success it is passed on unchanged.
struct THeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
std::mutex heldLock;  // Qt may speak from threads of its own meanwhile
std::vector<THeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;
std::string openingProgram;

void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard lock(heldLock);
  if (type != QtFatalMsg) {
    heldMessages.push_back({type, context.category, text});
    return;
  }
  // The platform's own account of what failed comes before the fatal message,
  // which only advises reinstalling.
  QString why = text.section('.', 0, 0);
  for (const THeldMessage& held : heldMessages) {
    if (held.Type != QtDebugMsg && held.Category.startsWith("qt.qpa")) {
      why = held.Text.trimmed();
      break;
    }
  }
  if (why.contains("display") && qEnvironmentVariableIsEmpty("DISPLAY")) why += " (DISPLAY is not set)";
  // The reason may quote the environment (the DISPLAY it could not reach).
  std::fprintf(stderr, "%s: cannot open a window on the display: %s\n", openingProgram.c_str(),
               VisibleText(why.simplified().toStdString()).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<TQtApplication> OpenApplication(int& argc, char** argv, const std::string& programName) {
  openingProgram = programName;
  passOn = qInstallMessageHandler(HoldWhileOpening);
  auto application = std::make_unique<TQtApplication>(argc, argv);
  qInstallMessageHandler(passOn);
  const std::lock_guard lock(heldLock);
  for (const THeldMessage& held : heldMessages)
    passOn(held.Type, QMessageLogContext(nullptr, 0, nullptr, held.Category.constData()), held.Text);
  heldMessages.clear();
  return application;
}

}  // namespace octaro::platform
