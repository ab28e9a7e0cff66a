#pragma once
// A level set's levels as a trader reads them on a chart: a price scale up
// the left, each level a line labelled with its caption and price, the
// typed range shaded with its high and low, and the start price marked.
#include <QWidget>
#include <optional>

#include "ui/chart_layout.h"

namespace octaro {

class TLevelChart : public QWidget {
  Q_OBJECT

 public:
  explicit TLevelChart(QWidget* parent = nullptr);

  // None before the first calculation, or where they cannot be calculated;
  // `none` says why.
  static constexpr const char* kNoCalculation = "Calculate to see the levels";
  void SetLevels(std::optional<TChartLevels> levels, QString none = kNoCalculation);
  // Where everything goes at the widget's size; nothing before the first
  // calculation.
  std::optional<TChartLayout> Layout() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<TChartLevels> levels_;
  QString none_ = kNoCalculation;
};

}  // namespace octaro
