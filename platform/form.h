#pragma once
// A window of the program, on Qt's dialog: caption, a fixed client area with
// an optional menu bar above it, a show handler that runs before the window
// is drawn, centring at its first showing only, default and cancel buttons
// for Enter and Esc, and modal showing that gives the cancel result. Its
// buttons behave alike in every window: Enter presses the button that has
// the focus, and a mnemonic (Alt+letter) presses its button at once.
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>

class QMenuBar;

namespace octaro::platform {

inline constexpr int mrCancel = 2;

class TForm : public QDialog {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  std::string Caption() const { return windowTitle().toStdString(); }
  void SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
  // The area inside the frame, below the menu bar where there is one, fixed
  // at the size the window has when this is called: the one its layout file
  // gives it.
  void SetClient(QWidget* client, QMenuBar* menu = nullptr);
  // A main window's frame: a title bar with the system menu, minimise,
  // maximise and close boxes, not resizable.
  void SetMainFrame();
  // A dialog frame: a title bar with a close box only. The dialog is not
  // resized, minimised or maximised; where a window manager offers those
  // anyway, the dialog returns to its normal state at once.
  void SetDialogFrame();

  // Esc presses the cancel button. Enter presses the default one (Qt's
  // setDefault), unless another push button has the focus: that one is the
  // default while it has it.
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

  // Runs, through the guarded call, each time the program shows the window,
  // before it is drawn; not when the desktop restores it from minimised.
  std::function<void()> OnShow;

  // Shows the window with every other window blocked until it closes, and
  // gives the window that was active the focus back; the result is the
  // cancel result, however the window was closed, also when the
  // application was asked to end meanwhile. Closing (Qt's close) a modal
  // window ends it so; closing the main window ends the program.
  int ShowModal();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  void CentreOnScreen(QMargins frame);
  void SetUpButtons();
  bool IsActiveOrNeverActivated() const;

  QPointer<QPushButton> cancelButton_;
  bool shownBefore_ = false;
  bool dialogFrame_ = false;
  bool activeAtClose_ = false;
};

}  // namespace octaro::platform
