#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/application.h"
#include "platform/frame_extents.h"

namespace octaro::platform {

TForm::TForm(QWidget* parent) : QDialog(parent) {}

void TForm::SetClient(QWidget* client, int width, int height, QMenuBar* menu) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu);
  layout->addWidget(client);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  client->setFixedSize(width, height);
  adjustSize();
}

void TForm::SetMainFrame() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
}

void TForm::SetDialogFrame() {
  dialogFrame_ = true;
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void TForm::SetDefaultButton(QPushButton* button) { button->setDefault(true); }

void TForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  constexpr Qt::WindowStates kNotForADialog = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  if (dialogFrame_ && event->type() == QEvent::WindowStateChange && (windowState() & kNotForADialog))
    QTimer::singleShot(0, this, [this] {
      if (isVisible()) showNormal();
    });
}

int TForm::ShowModal() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QPointer<QWidget> previous = QApplication::activeWindow();
  exec();
  // Still up: the application is ending, and its loop ended this one too.
  if (isVisible()) {
    activeAtClose_ = IsActiveOrNeverActivated();
    hide();
  }
  if (activeAtClose_ && previous != nullptr) previous->activateWindow();
  return mrCancel;
}

void TForm::done(int result) {
  activeAtClose_ = IsActiveOrNeverActivated();
  QDialog::done(result);
}

// Closed before the desktop got round to activating it, a window was never
// active at all; the window before it gets the focus back then too.
bool TForm::IsActiveOrNeverActivated() const { return isActiveWindow() || QApplication::activeWindow() == nullptr; }

// Esc.
void TForm::reject() {
  if (cancelButton_ != nullptr && cancelButton_->isEnabled() && cancelButton_->isVisible()) cancelButton_->click();
}

void TForm::showEvent(QShowEvent* event) {
  if (!shownBefore_) {
    shownBefore_ = true;
    CentreOnScreen();
  }
  QDialog::showEvent(event);
  // Only the program's own showing runs the handler: the window system's
  // restore of a minimised window is a spontaneous show event and shows
  // nothing new.
  if (OnShow && !event->spontaneous()) Application().Guarded(OnShow);
}

void TForm::closeEvent(QCloseEvent* event) {
  event->accept();
  if (Application().MainForm() == this) {
    Application().Terminate();
    return;
  }
  done(mrCancel);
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
