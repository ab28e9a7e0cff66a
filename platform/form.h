#pragma once
// A window of the program: caption, fixed client size, a show handler that
// runs before the window is drawn, centring at its first showing only,
// default and cancel buttons for Enter and Esc, and modal showing.
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <string>

#include <QPushButton>

namespace octaro::platform {

inline constexpr int mrNone = 0;
inline constexpr int mrCancel = 2;

class TForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  std::string Caption() const { return windowTitle().toStdString(); }
  void SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
  // Fixes the size of the area inside the frame (and below the menu).
  void SetClientSize(int width, int height);
  // A dialog frame: a title bar with a close box only. The dialog is not
  // resized, minimised or maximised; where a window manager offers those
  // anyway, the dialog returns to its normal state at once.
  void SetDialogFrame();

  void SetDefaultButton(QPushButton* button) { defaultButton_ = button; }
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

  // Runs, through the guarded call, each time the program shows the window,
  // before it is drawn; not when the desktop restores it from minimised.
  std::function<void()> OnShow;

  // Shows the window with every other window blocked until it closes;
  // returns its modal result, the cancel result when it was simply closed or
  // the application was asked to end.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  // A modal window closes with the cancel result; the main window ends the
  // program.
  void Close() { close(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CentreOnScreen();

  QPointer<QPushButton> defaultButton_;
  QPointer<QPushButton> cancelButton_;
  bool shownBefore_ = false;
  bool dialogFrame_ = false;
  int modalResult_ = mrNone;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace octaro::platform
