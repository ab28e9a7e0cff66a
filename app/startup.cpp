#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include "calc/errors.h"
#include "calc/visible_text.h"
#include "platform/application.h"
#include "platform/font.h"
#include "platform/format_settings.h"
#include "platform/screen.h"
#include "platform/warm_up.h"
#include "system/settings_file.h"
#include "ui/capr01.h"
#include "ui/splash.h"

namespace octaro {

namespace {

constexpr std::size_t kModuleNameLimit = 63;

void ShowStartupError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, "Application Error", QString::fromStdString(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// A reference is only ever set to a finished window.
template <typename Form>
void CreateForm(Form*& reference) {
  reference = nullptr;
  reference = new Form();
  reference->winId();
  platform::Application().SetMainForm(reference);
}

}  // namespace

std::string StartupErrorText(const std::exception& error, const std::string& moduleName, const void* address) {
  const QString head = QString::asprintf("Exception %s in module %s at %p.", ErrorClassName(error).c_str(),
                                         VisibleText(moduleName.substr(0, kModuleNameLimit)).c_str(), address);
  return head.toStdString() + "\n" + AsSentence(error.what());
}

bool CreateForms(const std::string& moduleName) {
  try {
    platform::FormatSettings();
    CreateForm(CaPr01F);
    const std::filesystem::path settings = system::SettingsFilePath();
    CaPr01F->UseSettings(settings, system::ReadSettings(settings));
    CreateForm(SplashF);
    return true;
  } catch (const std::exception& error) {
    ShowStartupError(StartupErrorText(error, moduleName, &error));
  } catch (...) {
    ShowStartupError("Unknown error during start-up.");
  }
  return false;
}

void DestroyForms() {
  delete SplashF;
  SplashF = nullptr;
  delete CaPr01F;
  CaPr01F = nullptr;
}

int RunOctaro(QApplication& application, const std::string& moduleName, const std::string& namedStyle) {
  platform::ApplyStandardLook(application, QString::fromStdString(namedStyle));
  platform::Application().SetTitle("Octaro");
  QApplication::setWindowIcon(QPixmap::fromImage(platform::ReadResourceImage(":/icons/mainicon.xpm")));
  QGuiApplication::setDesktopFileName("com.example.Octaro");
  platform::AwaitFonts();
  if (!CreateForms(moduleName)) return 1;
  // Shown from inside the loop, so that a quit asked for while the welcome
  // dialog is up ends the loop rather than being lost.
  QTimer::singleShot(0, CaPr01F, [] { CaPr01F->show(); });
  application.exec();
  DestroyForms();
  return 0;
}

}  // namespace octaro
