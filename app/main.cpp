// Octaro: the range and the levels of a price range, for traders.
#include <QFileInfo>

#include "app/startup.h"
#include "platform/application.h"
#include "platform/warm_up.h"

int main(int argc, char** argv) {
  octaro::platform::StartWarmUp();
  const auto application = octaro::platform::OpenApplication(argc, argv, "octaro");
  return octaro::RunOctaro(*application, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString());
}
