// The baseline for the program's start-up, memory and idle figures: an empty
// Qt window of the main window's size, built with the same Qt and flags.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal window");
  window.setFixedSize(264, 351);
  window.show();
  return QApplication::exec();
}
