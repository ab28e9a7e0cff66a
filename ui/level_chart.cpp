#include "ui/level_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace octaro {

namespace {

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about
// `parts` parts.
double ScaleStep(double span, int parts) {
  const double rough = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (rough <= factor * power) return factor * power;
  return 10 * power;
}

}  // namespace

TLevelChart::TLevelChart(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Levels drawn on a price scale");
  setMinimumSize(160, 160);
}

void TLevelChart::SetLevels(std::optional<TSetLevels> levels, char separator) {
  levels_ = std::move(levels);
  separator_ = separator;
  update();
}

void TLevelChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::gray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFontMetrics metrics = painter.fontMetrics();
  if (!levels_) {
    painter.setPen(Qt::darkGray);
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, "Calculate to see the levels");
    return;
  }

  std::vector<double> prices{levels_->Low, levels_->High};
  if (levels_->Start) prices.push_back(*levels_->Start);
  for (const TSetLevel& level : levels_->Levels) prices.push_back(level.Price);
  if (!std::all_of(prices.begin(), prices.end(), [](double price) { return std::isfinite(price); })) return;
  const auto [lowest, highest] = std::minmax_element(prices.begin(), prices.end());
  const double margin = *highest > *lowest ? (*highest - *lowest) / 20 : std::max(std::abs(*lowest) / 100, 1.0);
  const double bottom = *lowest - margin;
  const double top = *highest + margin;

  const int line = metrics.height();
  const QRect plot = rect().adjusted(0, line + 2, -4, -(line / 2 + 2));
  const auto y = [&](double price) { return plot.bottom() - (price - bottom) / (top - bottom) * plot.height(); };

  // The scale: round prices, as many as fit one above the other.
  const double step = ScaleStep(top - bottom, std::max(2, plot.height() / (line * 3)));
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 9);
  // Counted, not summed: a step below the prices' precision adds nothing.
  const double first = std::ceil(bottom / step);
  std::vector<std::pair<double, QString>> marks;
  for (int i = 0; i < 100 && (first + i) * step <= top; ++i)
    marks.emplace_back((first + i) * step, QString::number((first + i) * step, 'f', decimals).replace('.', separator_));
  int scaleWidth = 0;
  for (const auto& [mark, text] : marks) scaleWidth = std::max(scaleWidth, metrics.horizontalAdvance(text));
  const int axis = scaleWidth + 8;
  painter.setPen(Qt::darkGray);
  painter.drawLine(axis, plot.top(), axis, plot.bottom());
  for (const auto& [mark, text] : marks) {
    const int at = static_cast<int>(std::lround(y(mark)));
    painter.drawLine(axis - 3, at, axis, at);
    painter.drawText(QRect(2, at - line / 2, scaleWidth + 2, line), Qt::AlignRight | Qt::AlignVCenter, text);
  }

  // The typed range.
  const QRectF range(QPointF(axis + 1, y(levels_->High)), QPointF(plot.right(), y(levels_->Low)));
  painter.fillRect(range, QColor(255, 200, 80, 70));

  // The levels, each labelled where the label has room: the lines are drawn
  // whatever their number, the table beside has every text.
  painter.setPen(QColor(0, 70, 160));
  const int labelLeft = axis + 6;
  double lastLabel = -line * 2.0;
  std::vector<const TSetLevel*> byHeight;
  for (const TSetLevel& level : levels_->Levels) byHeight.push_back(&level);
  std::stable_sort(byHeight.begin(), byHeight.end(), [](auto* a, auto* b) { return a->Price > b->Price; });
  for (const TSetLevel* level : byHeight) {
    const double at = y(level->Price);
    painter.drawLine(QPointF(axis + 1, at), QPointF(plot.right(), at));
    if (at - lastLabel < line) continue;
    const QString mark = level->Mark.isEmpty() ? QString() : " (" + level->Mark + ")";
    const QString label =
        metrics.elidedText(level->Caption + "  " + level->Text + mark, Qt::ElideMiddle, plot.right() - labelLeft);
    painter.drawText(QPointF(labelLeft, at - metrics.descent() - 1), label);
    lastLabel = at;
  }

  // The start price: a marker on the scale.
  if (levels_->Start) {
    const double at = y(*levels_->Start);
    const double size = line / 2.0;
    QPainterPath marker;
    marker.moveTo(axis, at);
    marker.lineTo(axis + size, at - size / 2);
    marker.lineTo(axis + size, at + size / 2);
    marker.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(marker, QColor(200, 30, 30));
  }
}

}  // namespace octaro
