#pragma once
// A level set's levels as a trader reads them on a chart: a price scale up
// the left, each level a line labelled with its caption and price, the
// typed range shaded and the start price marked.
#include <QWidget>
#include <optional>

#include "ui/set_levels.h"

namespace octaro {

class TLevelChart : public QWidget {
  Q_OBJECT

 public:
  explicit TLevelChart(QWidget* parent = nullptr);

  // Nothing before the first calculation.
  void SetLevels(std::optional<TSetLevels> levels, char separator);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<TSetLevels> levels_;
  char separator_ = '.';
};

}  // namespace octaro
