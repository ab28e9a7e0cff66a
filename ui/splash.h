#pragma once
// The welcome dialog, which is also the About box: what the calculator does,
// the licence and warranty, and links to the maker's web site and e-mail.
#include <memory>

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

// The maker's addresses, as the links show and open them.
inline constexpr const char* kMakerWebAddress = "www.example.com/";
inline constexpr const char* kMakerMailAddress = "sales@example.com";

}  // namespace octaro
