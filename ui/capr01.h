#pragma once
// The main window: the range's inputs, the fifteen results, the menu and the
// scrolling banner.
#include <array>

#include "calc/levels.h"
#include "platform/form.h"

class QAction;

namespace octaro::platform {
class TEdit;
}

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
  // The fifteen results on the clipboard, a line "caption<TAB>value" each,
  // ready for a spreadsheet.
  void CopyAllLevels1Click(QObject* sender);

 private:
  // The range first, then the levels, as the window shows them.
  std::array<platform::TEdit*, kLevelCount + 1> ResultFields() const;

  std::unique_ptr<Ui::TCaPr01F> ui_;
  std::array<platform::TEdit*, kLevelCount> levelFields_{};
  // On the result fields' menus and Ctrl+Shift+C; there is nothing to copy
  // before the first calculation.
  QAction* CopyAllLevels1 = nullptr;
};

extern TCaPr01F* CaPr01F;

}  // namespace octaro
