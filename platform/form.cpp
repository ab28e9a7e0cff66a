#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/application.h"
#include "platform/frame_extents.h"

namespace octaro::platform {

TForm::TForm(QWidget* parent) : QDialog(parent) {}

void TForm::SetClient(QWidget* client, QMenuBar* menu) {
  const QSize size = this->size();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu);
  layout->addWidget(client);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  client->setFixedSize(size);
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
    SetUpButtons();
    const QMargins frame = windowHandle()->frameMargins();
    CentreOnScreen(frame);
    // Where the toolkit does not know the frame before the window is mapped,
    // the window manager tells it soon after, and the window is placed again.
    if (frame.isNull())
      AskFrameExtents(*this, [this](QMargins told) {
        if (isVisible()) CentreOnScreen(told);
      });
  }
  QDialog::showEvent(event);
  // Only the program's own showing runs the handler: the window system's
  // restore of a minimised window is a spontaneous show event and shows
  // nothing new.
  if (OnShow && !event->spontaneous()) Application().Guarded(OnShow);
}

// Whatever their layouts say: a push button that has the focus becomes the
// default, so Enter presses it, and the default role goes back to the
// window's default button when the focus leaves it.
void TForm::SetUpButtons() {
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) button->installEventFilter(this);
}

// A button's mnemonic. Qt shows the button pressed and clicks it a tenth of a
// second later, so Enter typed meanwhile would calculate with the state
// before; here it is clicked at once, taking the focus as Qt gives it. Where
// two buttons share the letter, Qt only moves the focus, and still does.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (button != nullptr && !shortcut->isAmbiguous() && shortcut->key() == button->shortcut()) {
      if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus)) button->setFocus(Qt::ShortcutFocusReason);
      button->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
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
// included, each half truncated and never negative. While the toolkit does
// not know the frame yet it places the client area where it is told, so it
// is told the client's place inside the frame.
void TForm::CentreOnScreen(QMargins frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize area = screen->geometry().size();
  const QSize client = geometry().size();
  const QSize outer = client.grownBy(frame);
  const QPoint frameAt(std::max(0, (area.width() - outer.width()) / 2),
                       std::max(0, (area.height() - outer.height()) / 2));
  const bool frameKnown = frameGeometry().size() != client;
  move(frameKnown ? frameAt : frameAt + QPoint(frame.left(), frame.top()));
}

}  // namespace octaro::platform
