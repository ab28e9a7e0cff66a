#pragma once
// The trader's instruments in the main window: items of the Options menu,
// before its first separator, the active one checked, and the menu bar's
// right-hand corner naming it with its precision and the arithmetic its
// levels are calculated in.
#include <QObject>
#include <functional>

#include "system/desk.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;

namespace octaro {

class TInstrumentMenu : public QObject {
  Q_OBJECT

 public:
  // `client` is the window's client area, whose width the corner shares
  // with the menus.
  TInstrumentMenu(QMenu& options, QMenuBar& bar, QWidget& client);

  // An item for each of the desk's instruments, Ctrl+1 to Ctrl+9 picking
  // the first nine.
  void ShowInstruments(const system::TDesk& desk);
  // What the results are written in: the active instrument, the precision
  // (whole numbers with Round Prices) and the arithmetic; where the results
  // shown are not of the range `typed` with Round Prices so, the corner
  // says "not current" in the arithmetic's place.
  void ShowCorner(const system::TDesk& desk, const TRangeInput& typed, bool roundPrices, char separator);

  // Said in a box over `window` once the menu has closed (a box cannot come
  // while it is up); texts given meanwhile are said together.
  void SayWhenClosed(const std::string& text, QWidget& window);

  // Told of the item the user picked; the item's data is the instrument's
  // place in the desk's list.
  std::function<void(QAction*)> OnPick;

 private:
  QMenu& options_;
  QMenuBar& bar_;
  QWidget& client_;
  QAction* end_;  // the separator the items stand before
  QActionGroup* items_;
  QLabel* corner_;
  // While the Options menu is up, the corner is laid out again only once it
  // has closed: the menu bar would close it.
  bool open_ = false;
  bool pending_ = false;
  std::string toSay_;
  QWidget* sayOver_ = nullptr;
};

}  // namespace octaro
