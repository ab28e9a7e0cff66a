#pragma once
// The main window's fifteen result fields, the range first: the engine's
// captions beside them, each field named by its caption for a screen
// reader, seven characters wide at least, and Copy All Levels on each
// field's menu.
#include <array>

#include "calc/levels.h"
#include "system/desk.h"

class QAction;
class QLabel;

namespace octaro {

namespace platform {
class TEdit;
}

class TResultFields {
 public:
  using TFields = std::array<platform::TEdit*, kLevelCount + 1>;
  using TCaptions = std::array<QLabel*, kLevelCount + 1>;

  TResultFields(const TFields& fields, const TCaptions& captions, QAction& copyAll);

  void Show(const system::TCalculation& calculation) const;
  void Clear() const;

 private:
  TFields fields_;
};

// The calculation's fifteen results on the clipboard, a line
// "caption<TAB>value" each, as the fields show them, after a line
// "instrument<TAB>high<TAB>low".
void CopyResults(const system::TCalculation& calculation);

}  // namespace octaro
