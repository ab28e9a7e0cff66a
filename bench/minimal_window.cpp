// The baseline for the program's start-up, memory and idle figures: an empty
// Qt window of the main window's client size (given: WIDTH HEIGHT), built
// with the same Qt and flags.
#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  bool wide = false;
  bool high = false;
  const int width = arguments.value(1).toInt(&wide);
  const int height = arguments.value(2).toInt(&high);
  if (arguments.size() != 3 || !wide || !high || width <= 0 || height <= 0) {
    std::fputs("usage: minimal_window WIDTH HEIGHT\n", stderr);
    return 2;
  }
  QWidget window;
  window.setWindowTitle("Minimal window");
  window.setFixedSize(width, height);
  window.show();
  return QApplication::exec();
}
