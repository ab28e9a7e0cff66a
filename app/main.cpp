// Octaro: the range and the levels of a price range, for traders.
#include <QFileInfo>

#include "app/command_line.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/warm_up.h"

int main(int argc, char** argv) {
  using octaro::TCommandLine;
  const TCommandLine command = octaro::ReadCommandLine(argc, argv);
  if (command.Request != TCommandLine::TRequest::Run) return octaro::Answer(command);
  octaro::platform::StartWarmUp();
  const auto application = octaro::platform::OpenApplication(argc, argv, "octaro");
  // Qt has taken its options out of the arguments.
  if (argc > 1) return octaro::Answer(octaro::NotTakenByQt(argv[1], QGuiApplication::platformName().toStdString()));
  return octaro::RunOctaro(*application, QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString(),
                           command.Style);
}
