#pragma once
// The level set window: a tool window beside the main window with a level
// set's levels for the main window's last calculation, as a table and as a
// chart, and its own Copy All.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/ratios.h"
#include "system/desk.h"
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

  // The desk's sets to pick from, built-in first, the one it shows chosen,
  // and the levels of its last calculation (none before the first).
  void Show(const system::TDesk& desk);
  const std::string& ChosenSet() const { return sets_[chosen_].Name; }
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

  // Told of the set the user picks, and when the user closes the window.
  std::function<void(const std::string&)> OnSetChosen;
  std::function<void()> OnClose;

  void cboSetChange(QObject* sender);
  // Every row on the clipboard, as the main window's Copy All Levels does.
  void btnCopyAllClick(QObject* sender);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The chosen set's levels into the table and the chart.
  void ShowLevels();

  std::unique_ptr<Ui::TLevelSetF> ui_;
  std::vector<TLevelSet> sets_ = BuiltInLevelSets();
  std::size_t chosen_ = 0;
  std::optional<TSetCalculation> calculation_;
  bool placed_ = false;
};

}  // namespace octaro
