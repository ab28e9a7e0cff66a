#pragma once
// The welcome dialog, which is also the About box: what the calculator does,
// the licence and warranty, and links to the maker's web site and e-mail.
#include <memory>

#include "octaro_maker.h"
#include "platform/form.h"

namespace Ui {
class TSplashF;
}

namespace octaro {

class TmdURLLabel;

class TSplashF : public platform::TForm {
  Q_OBJECT

 public:
  TSplashF();
  ~TSplashF() override;

  void Button1Click(QObject* sender);

 private:
  std::unique_ptr<Ui::TSplashF> ui_;
};

extern TSplashF* SplashF;

inline constexpr const char* kMakerWebAddress = OCTARO_MAKER_WEB_ADDRESS;
inline constexpr const char* kMakerWebsite = OCTARO_MAKER_WEBSITE;
inline constexpr const char* kMakerMailAddress = OCTARO_MAKER_MAIL_ADDRESS;

}  // namespace octaro
