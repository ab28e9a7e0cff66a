#include "ui/level_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace octaro {

namespace {

const QColor kLevelColor(0, 70, 160);
const QColor kPivotColor(0, 120, 60);
const QColor kRangeColor(200, 110, 0);
const QColor kRangeFill(255, 200, 80, 70);
const QColor kStartColor(200, 30, 30);

// The range's edges in its colour; the pivot point P dashed, apart from the
// levels around it.
QPen LinePen(const TChartLine& line) {
  if (line.RangeEdge) return QPen(kRangeColor);
  if (line.Pivot) return QPen(kPivotColor, 0, Qt::DashLine);
  return QPen(kLevelColor);
}

}  // namespace

TLevelChart::TLevelChart(QWidget* parent) : QWidget(parent) {
  setAccessibleName("Levels drawn on a price scale");
  setMinimumSize(160, 160);
}

void TLevelChart::SetLevels(std::optional<TChartLevels> levels, QString none) {
  levels_ = std::move(levels);
  none_ = std::move(none);
  update();
}

std::optional<TChartLayout> TLevelChart::Layout() const {
  if (!levels_) return std::nullopt;
  return ChartLayout(*levels_, size(), QFontMetricsF(font(), this));
}

void TLevelChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::gray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const std::optional<TChartLayout> layout = Layout();
  if (!layout) {
    painter.setPen(Qt::darkGray);
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, none_);
    return;
  }

  painter.fillRect(layout->Range, kRangeFill);
  painter.setPen(Qt::darkGray);
  if (!layout->Plot.isEmpty())
    painter.drawLine(layout->Plot.left() - 1, layout->Plot.top(), layout->Plot.left() - 1, layout->Plot.bottom());
  for (const TChartMark& mark : layout->Scale) {
    painter.drawLine(mark.Tick);
    painter.drawText(mark.Rect, Qt::AlignRight | Qt::AlignVCenter, mark.Text);
  }
  for (const TChartLine& line : layout->Lines) {
    painter.setPen(LinePen(line));
    painter.drawLine(line.Left, line.Y, line.Right, line.Y);
  }
  for (const TChartLabel& label : layout->Labels) {
    painter.setPen(LinePen(layout->Lines[label.Line]));
    painter.drawLine(label.Leader);
    painter.setPen(Qt::black);
    painter.drawText(label.Rect, Qt::AlignLeft | Qt::AlignVCenter, label.Text);
  }
  if (!layout->NoteRect.isEmpty()) {
    painter.setPen(Qt::darkGray);
    painter.drawText(layout->NoteRect, Qt::AlignLeft | Qt::AlignVCenter, layout->Note);
  }

  // The start price: a marker on the axis.
  if (layout->Start) {
    const double at = *layout->Start;
    const double size = painter.fontMetrics().height() / 2.0;
    const double axis = layout->Plot.left() - 1;
    QPainterPath marker;
    marker.moveTo(axis, at);
    marker.lineTo(axis + size, at - size / 2);
    marker.lineTo(axis + size, at + size / 2);
    marker.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(marker, kStartColor);
  }
}

}  // namespace octaro
