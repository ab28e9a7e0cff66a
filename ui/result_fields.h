#pragma once
// The main window's fifteen result fields, the range first: the engine's
// captions beside them, each field named by its caption for a screen
// reader, seven characters wide at least, and Copy All Levels on each
// field's menu.
//
// Every result is shown whole: where one does not fit its field, its column
// (the range's, or the levels') widens to the longest, and the window with
// it, up to the screen; with results that fit, every place is the layout's
// again. Only a result no screen can hold is shown shortened.
#include <QRect>
#include <array>
#include <span>
#include <vector>

#include "calc/levels.h"
#include "system/desk.h"

class QAction;
class QLabel;
class QWidget;

namespace Ui {
class TCaPr01F;
}

namespace octaro {

namespace platform {
class TEdit;
}

class TResultFields {
 public:
  // Copy All Levels is made on `window`, with Ctrl+Shift+C, disabled until
  // there is something to copy.
  TResultFields(Ui::TCaPr01F& ui, QWidget& window);

  QAction& CopyAll() const { return *copyAll_; }

  // The calculation's results, or none.
  void Show(const std::optional<system::TCalculation>& calculation);

 private:
  // The columns as wide as their longest results need, up to the screen.
  void Fit();

  QAction* copyAll_;
  std::array<platform::TEdit*, kLevelCount + 1> fields_;
  std::array<QLabel*, kLevelCount + 1> captions_;
  QWidget* client_;
  QWidget* close_;   // at the right edge
  QWidget* banner_;  // along the bottom, in its panel
  QWidget* panel_;
  // The layout's places, as at the first fit: the window as designed.
  std::vector<std::pair<QWidget*, QRect>> designed_;
  int designedWidth_ = 0;
};

// The calculation's fifteen results on the clipboard, a line
// "caption<TAB>value" each, as the fields show them, after a line
// "instrument<TAB>high<TAB>low".
void CopyResults(const system::TCalculation& calculation);

}  // namespace octaro
