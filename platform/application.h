#pragma once
// The application object: title, and the one way the program's handlers are
// called from Qt. An error that escapes a handler is reported, never passed
// on to Qt; EAbort ends a handler silently.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace octaro::platform {

// Ends a handler that has already told the user what went wrong.
class EAbort : public std::runtime_error {
 public:
  EAbort() : std::runtime_error("Operation aborted") {}
};

class TApplication {
 public:
  using ErrorReport = std::function<void(const std::string& message)>;

  static TApplication& Instance();

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The first window created; closing it, and nothing else, ends the program.
  // Once it is gone (a test makes the windows again), the next one made is.
  QWidget* MainForm() const { return mainForm_; }
  void SetMainForm(QWidget* form) {
    if (mainForm_ != nullptr) return;
    mainForm_ = form;
    QApplication::setQuitOnLastWindowClosed(false);
  }
  // Asks the message loop to end; nested modal loops end with it.
  void Terminate();

  // Runs a handler; what escapes goes to HandleException.
  void Guarded(const std::function<void()>& handler) noexcept;
  // Reports an error as the program's error report does: nothing for EAbort,
  // otherwise one box with the message as a sentence (AsSentence).
  void HandleException(std::exception_ptr error) noexcept;

  // The box by default; tests put a recorder here. Returns the previous one.
  ErrorReport SetErrorReport(ErrorReport report);

 private:
  TApplication();
  std::string title_;
  QPointer<QWidget> mainForm_;
  ErrorReport report_;
};

inline TApplication& Application() { return TApplication::Instance(); }

// What Qt calls for one of the program's handlers: `handler` of `object`,
// given `arguments` (its sender, as a rule), run through the application's
// guarded call.
template <class Object, class... Parameters, class... Arguments>
auto Guarded(Object* object, void (Object::*handler)(Parameters...), Arguments... arguments) {
  return [object, handler, arguments...] { Application().Guarded([&] { (object->*handler)(arguments...); }); };
}

// An object that lives as long as the Qt application: made on first use as
// a child of the application object, so that it goes with it while Qt is
// still there (its cursors, its watches), and made anew for a later one.
template <class T>
T& ApplicationOwned() {
  static QPointer<T> object;
  if (object == nullptr) {
    object = new T;
    object->setParent(QCoreApplication::instance());
  }
  return *object;
}

// The Qt application object, with a last safety net: nothing that escapes an
// event reaches Qt.
class TQtApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// Makes the Qt application. Where it cannot open a window on the display (no
// display, a wrong one, no platform plugin), Qt would abort; instead one line
// on stderr says so and why, and the process ends with status 1.
std::unique_ptr<TQtApplication> OpenApplication(int& argc, char** argv, const std::string& programName);

}  // namespace octaro::platform
