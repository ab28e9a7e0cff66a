// Octaro: the range and the levels of a price range, for traders.
#include <QFileInfo>

#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  octaro::platform::TQtApplication application(argc, argv);
  return octaro::RunOctaro(application, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString());
}
