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

#include "calc/level_set.h"
#include "ui/set_levels.h"

namespace Ui {
class TLevelSetF;
}

namespace octaro {

class TLevelSetF : public QWidget {
  Q_OBJECT

 public:
  explicit TLevelSetF(QWidget* parent);
  ~TLevelSetF() override;

  // The sets to pick from, built-in first; the one named is chosen, or
  // Standard where none is so named.
  void SetLevelSets(std::vector<TLevelSet> sets, const std::string& chosen);
  const std::string& ChosenSet() const { return sets_[chosen_].Name; }
  // The calculation whose levels are shown; none before the first.
  void ShowCalculation(std::optional<TSetCalculation> calculation);

  // Told when the user picks another set, and when the user closes the
  // window.
  std::function<void()> OnSetChosen;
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
};

}  // namespace octaro
