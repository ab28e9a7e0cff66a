#pragma once
// Where everything on the level chart goes, worked out apart from the
// painting so that it can be measured: the price scale up the left, each
// level's line, its label in a column on the right (moved up or down along a
// leader where lines crowd), the typed range shaded with its high and low
// labelled, and what had no room. Nothing is drawn across a label.
#include <QFontMetricsF>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace octaro {

struct TChartLevel {
  double Price = 0;    // where its line goes
  QString Caption;     // "61.8%"
  QString Text;        // its price as written: "1.07700"
  QString Mark;        // what else the level is ("high", "low"); else empty
  bool Pivot = false;  // the pivot point P, drawn apart
};

// What the chart shows, whatever calculated it.
struct TChartLevels {
  std::vector<TChartLevel> Levels;
  double Low = 0;  // the typed range, shaded
  double High = 0;
  QString LowText;  // as typed
  QString HighText;
  std::optional<double> Start;  // marked on the scale
  // The fewest decimals the scale writes: the instrument's. More where its
  // step needs them, so that no two marks read alike.
  int Decimals = 0;
  char Separator = '.';
};

// A round price on the scale: its tick on the axis, its text in Rect.
struct TChartMark {
  int Y = 0;
  QLine Tick;
  QRect Rect;
  QString Text;
};

// A horizontal line from Left to Right at Y: a level, or an edge of the
// typed range.
struct TChartLine {
  int Y = 0;
  int Left = 0;
  int Right = 0;
  bool RangeEdge = false;
  bool Pivot = false;  // the pivot point P's
};

// A line's label, and the leader from the line's end to it (the line's
// continuation where the label could stay level with it).
struct TChartLabel {
  QRect Rect;
  QString Text;
  std::size_t Line = 0;  // in TChartLayout::Lines
  QLine Leader;
};

struct TChartLayout {
  QRect Frame;                    // the border, on the widget's edge
  QRect Plot;                     // what the lines span; the axis runs down its left side
  std::vector<TChartMark> Scale;  // top to bottom
  QRect Range;                    // the typed range, shaded
  std::vector<TChartLine> Lines;  // the levels in their order, then the range's high and low
  std::vector<TChartLabel> Labels;
  std::optional<int> Start;  // the start price's height on the axis
  // Labels with no room: a level's text is in the table beside, the high
  // and the low in the main window. And whether the scale's texts had none.
  std::size_t LabelsLeftOut = 0;
  bool ScaleLeftOut = false;
  // What was left out, in words, where anything was; else empty.
  QRect NoteRect;
  QString Note;
};

// The chart in a widget of `size` whose text has `metrics`. Lines that fall
// on the same pixel row share it; their labels go one above the other.
TChartLayout ChartLayout(const TChartLevels& levels, QSize size, const QFontMetricsF& metrics);

}  // namespace octaro
