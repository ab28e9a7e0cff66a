#pragma once
// Handling the modal windows a test opens: the next one that appears is
// handed to a function, and any left open fails the test and is closed, so
// that one forgotten dialog cannot hang the run.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "platform/message_box.h"

namespace octaro::uitest {

class ModalHandler {
 public:
  // Calls `handle` once with the first modal window that shows up, once it
  // is what a user could type into: active, with the keyboard focus inside.
  // (Showing, activating and focusing are separate events; on a slow machine
  // there is time between them.)
  void OnNext(std::function<void(QWidget*)> handle) {
    handle_ = std::move(handle);
    handled_ = false;
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible() || !modal->isActiveWindow() || handled_) return;
      QWidget* focus = QApplication::focusWidget();
      if (focus == nullptr || (focus != modal && !modal->isAncestorOf(focus))) return;
      handled_ = true;
      timer_.stop();
      handle_(modal);
    });
    timer_.start();
  }
  bool Handled() const { return handled_; }
  ~ModalHandler() { timer_.stop(); }

 private:
  QTimer timer_;
  std::function<void(QWidget*)> handle_;
  bool handled_ = false;
};

// A modal window that stays up for five seconds is closed and remembered, so
// that a test whose handler failed cannot hang the run.
class ModalWatchdog {
 public:
  ModalWatchdog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal != seen_) {
        seen_ = modal;
        ticks_ = 0;
      } else if (++ticks_ >= 10) {
        fired_ = true;
        modal->close();
      }
    });
    timer_.start(500);
  }
  // Whether it had to close something since the last call.
  bool TakeFired() { return std::exchange(fired_, false); }

 private:
  QTimer timer_;
  QWidget* seen_ = nullptr;
  int ticks_ = 0;
  bool fired_ = false;
};

// Closes what is still open; true when nothing was.
inline bool CloseLeftoverModals() {
  bool clean = true;
  for (int i = 0; i < 5 && QApplication::activeModalWidget() != nullptr; ++i) {
    clean = false;
    QWidget* modal = QApplication::activeModalWidget();
    modal->close();
    if (!QTest::qWaitFor([modal] { return QApplication::activeModalWidget() != modal; }, 1000)) break;
  }
  return clean;
}

// Delivers every event queued so far, up to a marker queued behind them.
// For asserting that something did not happen, where no event says it
// did not: what an action posts is delivered before the marker, and a modal
// window it opens runs its loop (and its handler) inside this call.
// (Not by waiting inside processEvents: on Windows that can sleep through
// an event posted before it was called.)
inline void DeliverQueuedEvents() {
  bool reached = false;
  QMetaObject::invokeMethod(
      qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
  if (!QTest::qWaitFor([&reached] { return reached; }, 30000)) qFatal("queued events were not delivered in 30 s");
}

struct BoxSeen {
  QString caption;
  QString text;  // as a user reads it: a long name whole where the box breaks it after a backslash
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool seen = false;
};

// Records a message box and presses its OK button (a box without one, a
// question that was not expected, is closed as Esc closes it).
inline std::function<void(QWidget*)> RecordBox(BoxSeen& seen) {
  return [&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return;
    seen = {box->windowTitle(), box->text().replace("\\\n", "\\"), box->icon(), true};
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    else box->reject();
  };
}

}  // namespace octaro::uitest
