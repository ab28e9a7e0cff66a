#pragma once
// The main window: the range's inputs, the fifteen results, the menu and the
// scrolling banner.
#include <array>

#include "calc/levels.h"
#include "platform/form.h"

class QLineEdit;

namespace Ui {
class TCaPr01F;
}

namespace octaro {

class TCaPr01F : public platform::TForm {
  Q_OBJECT

 public:
  TCaPr01F();
  ~TCaPr01F() override;

  void btnCloseClick(QObject* sender);
  void btnCalcClick(QObject* sender);
  void FormShow(QObject* sender);
  void txtLowChange(QObject* sender);
  void About1Click(QObject* sender);

 private:
  std::unique_ptr<Ui::TCaPr01F> ui_;
  std::array<QLineEdit*, kLevelCount> levelFields_{};
};

extern TCaPr01F* CaPr01F;

}  // namespace octaro
