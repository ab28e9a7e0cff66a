#pragma once
// The level set window: a tool window beside the main window with a level
// set's levels for the main window's last calculation, or the pivot points
// of its high and low and a session's close (and open) typed here, as a
// table and as a chart, and its own Copy All.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/pivots.h"
#include "calc/ratios.h"
#include "system/desk.h"
#include "system/levels_table.h"
#include "ui/set_window_rows.h"

namespace Ui {
class TLevelSetF;
}

namespace octaro {

class TLevelSetF : public QWidget {
  Q_OBJECT

 public:
  explicit TLevelSetF(QWidget* parent);
  ~TLevelSetF() override;

  // The desk's sets to pick from, built-in first, then the pivot points,
  // what it shows chosen, and the levels of its last calculation (none
  // before the first). The session's fields show the active instrument's,
  // but for a text the desk could not keep: it stays while the instrument
  // does.
  void Show(const system::TDesk& desk);
  // What is shown, for Save Levels: the set, or the pivot points of the
  // session typed (the open where the kind needs it and one is typed).
  system::TShownLevels Shown() const;
  // The first time where it was `kept`, on that screen or (where it is gone)
  // the primary one, whole in view; without a place kept, beside `main`
  // where the screen has room. Without taking the keyboard, so that Enter
  // still calculates there.
  void ShowBeside(const QWidget& main, const std::optional<system::TWindowPlace>& kept);
  // Where it is now, to be kept for the next start.
  system::TWindowPlace Place() const;

  // F6 in `main` and here takes the keyboard to the other window, as it
  // moves between an application's panes: a tool window is not on the
  // system's window switcher.
  void TakeTurnsWith(QWidget& main);

  // Told of the set (or pivot points) the user picks, of the session the
  // user types (the close and the open), and when the user closes the
  // window.
  std::function<void(const std::string&)> OnSetChosen;
  std::function<void(const std::string&, const std::string&)> OnSessionTyped;
  std::function<void()> OnClose;

  void cboSetChange(QObject* sender);
  void txtSessionChange(QObject* sender);
  // Every row on the clipboard, as the main window's Copy All Levels does.
  void btnCopyAllClick(QObject* sender);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The kind of pivot points chosen; none while a set is.
  std::optional<TPivotKind> Pivots() const;
  // The chosen set's levels, or the pivot points, into the table and the
  // chart; a session that cannot be calculated said instead.
  void ShowLevels();
  // The levels, or why there are none (a fault, or what to type).
  struct TShowing {
    std::optional<TSetLevels> Levels;
    QString Fault;
  };
  TShowing Calculated() const;

  std::unique_ptr<Ui::TLevelSetF> ui_;
  std::vector<TLevelSet> sets_ = BuiltInLevelSets();
  // The list's entry shown: a set's, or a kind of pivot points' after them.
  int chosen_ = 0;
  std::optional<std::string> sessionOf_;  // the instrument whose session the fields hold
  bool filling_ = false;                  // the fields are being filled from the desk
  std::optional<TSetCalculation> calculation_;
  bool placed_ = false;
};

}  // namespace octaro
