#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/application.h"
#include "platform/frame_extents.h"

namespace octaro::platform {

TForm::TForm(QWidget* parent) : QMainWindow(parent) {}

void TForm::SetClientSize(int width, int height) {
  if (centralWidget() != nullptr) centralWidget()->setFixedSize(width, height);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

void TForm::SetDialogFrame() {
  dialogFrame_ = true;
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void TForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  constexpr Qt::WindowStates kNotForADialog = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  if (dialogFrame_ && event->type() == QEvent::WindowStateChange && (windowState() & kNotForADialog))
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) showNormal();
    });
}

int TForm::ShowModal() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QPointer<QWidget> previous = QApplication::activeWindow();
  modalResult_ = mrNone;
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  QEventLoop loop;
  modalLoop_ = &loop;
  if (modalResult_ == mrNone) loop.exec();
  modalLoop_ = nullptr;
  // Left without a result: the application is ending.
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  // Closed before the desktop got round to activating it, it was never active
  // at all; the window before it gets the focus back then too.
  const bool wasActive = isActiveWindow() || QApplication::activeWindow() == nullptr;
  hide();
  setWindowModality(Qt::NonModal);
  if (wasActive && previous != nullptr) previous->activateWindow();
  return modalResult_;
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (modalLoop_ != nullptr && result != mrNone) modalLoop_->quit();
}

void TForm::showEvent(QShowEvent* event) {
  if (!shownBefore_) {
    shownBefore_ = true;
    CentreOnScreen();
  }
  QMainWindow::showEvent(event);
  // Only the program's own showing runs the handler: the window system's
  // restore of a minimised window is a spontaneous show event and shows
  // nothing new.
  if (OnShow && !event->spontaneous()) Application().Guarded(OnShow);
}

void TForm::closeEvent(QCloseEvent* event) {
  if (modalLoop_ != nullptr) {
    SetModalResult(mrCancel);  // ShowModal hides the window
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  if (Application().MainForm() == this) Application().Terminate();
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  QPushButton* target = nullptr;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // A focused button is pressed itself; anywhere else Enter means the default button.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    target = focused != nullptr ? focused : defaultButton_.data();
  } else if (plain && event->key() == Qt::Key_Escape) {
    target = cancelButton_;
  }
  if (target != nullptr && target->isEnabled() && target->isVisible()) {
    target->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// Centred on the whole primary screen by the window's outer size, frame
// included, each half truncated and never negative. Before its first
// showing the toolkit does not know the frame yet and places the client area
// where it is told, so it is told the client's place inside the frame.
void TForm::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize area = screen->geometry().size();
  const QMargins frame = FrameMargins(*this);
  const QSize client = geometry().size();
  const QSize outer = client.grownBy(frame);
  const QPoint frameAt(std::max(0, (area.width() - outer.width()) / 2),
                       std::max(0, (area.height() - outer.height()) / 2));
  const bool frameKnown = frameGeometry().size() != client;
  move(frameKnown ? frameAt : frameAt + QPoint(frame.left(), frame.top()));
}

}  // namespace octaro::platform
