// Windows announces changed settings to every top-level window; a change of
// the regional settings names "intl".
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cwchar>

#include "platform/format_settings.h"

namespace octaro::platform {

namespace {

class TSettingsChange : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit TSettingsChange(std::function<void()> changed) : changed_(std::move(changed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~TSettingsChange() override {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    const auto* area = reinterpret_cast<const wchar_t*>(msg.lParam);
    if (msg.message == WM_SETTINGCHANGE && area != nullptr && std::wcscmp(area, L"intl") == 0) changed_();
    return false;  // Qt and the other windows see it too
  }

 private:
  std::function<void()> changed_;
};

}  // namespace

std::unique_ptr<QObject> WatchNumberSettings(std::function<void()> changed) {
  return std::make_unique<TSettingsChange>(std::move(changed));
}

}  // namespace octaro::platform
