#include "ui/chart_layout.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

namespace octaro {

namespace {

constexpr int kPadding = 2;        // inside the border
constexpr int kTickLength = 3;     // of a scale mark's tick, left of the axis
constexpr int kScaleGap = 2;       // between a scale text and its tick
constexpr int kMinPlotWidth = 24;  // the lines keep at least this much beside the labels
constexpr int kLeaderWidth = 10;   // the strip the leaders cross, between the lines and the labels
// A scale mark every so many label heights at least, so that the marks read
// as a scale, not a column.
constexpr int kMarkSpacing = 2;
// Beyond this many steps from zero a double no longer tells the marks apart.
constexpr double kMaxMarkSteps = 1e15;

// A scale step, Units x 10^Exponent.
struct TScaleStep {
  int Units = 1;  // 1, 2 or 5
  int Exponent = 0;
  double Value = 1;
};

// The smallest step of 1, 2 or 5 times a power of ten not below `least`.
// The powers are reached by multiplying by ten step by step, which rounds
// alike on every system.
TScaleStep ScaleStep(double least) {
  double power = 1;
  int exponent = 0;
  while (power > least) {
    power /= 10;
    --exponent;
  }
  while (power * 10 <= least) {
    power *= 10;
    ++exponent;
  }
  for (const int units : {1, 2, 5})
    if (units * power >= least) return {units, exponent, units * power};
  return {1, exponent + 1, power * 10};
}

// `units` x 10^`exponent` with `decimals` decimals (at least as many as the
// exponent needs), from its digits: exact, whatever the magnitude.
QString ScaleText(std::int64_t units, int exponent, int decimals, char separator) {
  std::string digits = std::to_string(units < 0 ? -units : units);
  if (exponent > 0) digits.append(static_cast<std::size_t>(exponent), '0');
  const auto own = static_cast<std::size_t>(std::max(0, -exponent));
  if (digits.size() <= own) digits.insert(0, own + 1 - digits.size(), '0');
  std::string text = units < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - own);
  if (decimals > 0) {
    text += separator;
    text += digits.substr(digits.size() - own);
    text.append(static_cast<std::size_t>(decimals) - own, '0');
  }
  return QString::fromStdString(text);
}

// A label to place: its line's height, its texts from the longest to the
// shortest (with the level's price, without it, without its mark), and
// where it comes in its set.
struct TEntry {
  std::size_t Line = 0;
  int Y = 0;
  std::array<QString, 3> Texts;
  bool Range = false;  // the high's or the low's, or a level's that says it: left out last
  int Edge = -1;       // for an edge's own label: 0 the high, 1 the low
  int Says = -1;       // for a level marked as the edge it lies on
  std::size_t Order = 0;
  QString Text{};
  int Width = 0;
};

// Where labels crowd, those whose lines lie closest to their neighbours'
// give way first, until `room` are left: what stays is spread over the
// range. `kept` is in height order.
void Thin(std::vector<TEntry>& kept, std::size_t room) {
  constexpr int kFar = std::numeric_limits<int>::max() / 4;
  while (kept.size() > room) {
    const bool onlyRange = std::all_of(kept.begin(), kept.end(), [](const TEntry& entry) { return entry.Range; });
    std::size_t victim = kept.size();
    std::tuple<int, int, std::size_t> best{};
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i].Range && !onlyRange) continue;
      const int above = i > 0 ? kept[i].Y - kept[i - 1].Y : kFar;
      const int below = i + 1 < kept.size() ? kept[i + 1].Y - kept[i].Y : kFar;
      // The nearest neighbour first, then both; the later in the set first.
      const std::tuple<int, int, std::size_t> crowd{std::min(above, below), above + below,
                                                    std::numeric_limits<std::size_t>::max() - kept[i].Order};
      if (victim == kept.size() || crowd < best) {
        victim = i;
        best = crowd;
      }
    }
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(victim));
  }
}

// The tops of labels `pitch` apart, in order, between `lowest` and
// `highest`, as near to `wanted` as can be (least squares): the pool
// adjacent violators algorithm on the tops less their place in the column.
// There must be room for them all.
std::vector<int> Place(const std::vector<int>& wanted, int pitch, int lowest, int highest) {
  if (wanted.empty()) return {};
  struct TPool {
    double Sum;
    std::size_t Count;
    double Mean() const { return Sum / static_cast<double>(Count); }
  };
  std::vector<TPool> pools;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    pools.push_back({static_cast<double>(wanted[i]) - static_cast<double>(i) * pitch, 1});
    while (pools.size() > 1 && pools[pools.size() - 2].Mean() > pools.back().Mean()) {
      pools[pools.size() - 2].Sum += pools.back().Sum;
      pools[pools.size() - 2].Count += pools.back().Count;
      pools.pop_back();
    }
  }
  const int last = highest - static_cast<int>(wanted.size() - 1) * pitch;
  std::vector<int> tops;
  for (const TPool& pool : pools)
    for (std::size_t i = 0; i < pool.Count; ++i) {
      const int place = static_cast<int>(tops.size()) * pitch;
      tops.push_back(std::clamp(static_cast<int>(std::lround(pool.Mean())), lowest, last) + place);
    }
  return tops;
}

QString Note(std::size_t levelsOut, std::size_t rangeOut, bool scaleOut) {
  QStringList parts;
  const std::size_t out = levelsOut + rangeOut;
  const QString labels = out == 1 ? QString("1 label") : QString("%1 labels").arg(out);
  if (out > 0) parts << labels + (rangeOut == 0 ? " in the table only" : " left out");
  if (scaleOut) parts << "no room for the scale";
  QString note = parts.join("; ");
  if (!note.isEmpty()) note[0] = note[0].toUpper();
  return note;
}

// The layout with or without a line at the bottom for the note.
TChartLayout Lay(const TChartLevels& levels, QSize size, const QFontMetricsF& metrics, bool withNote) {
  TChartLayout layout;
  layout.Frame = QRect(QPoint(0, 0), size);
  const int textHeight = static_cast<int>(std::ceil(metrics.height()));
  const int pitch = textHeight + 1;
  const auto widthOf = [&](const QString& text) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
  };
  const QRect inner = layout.Frame.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const int bottom = inner.bottom() - (withNote ? pitch : 0);

  std::vector<double> prices{levels.Low, levels.High};
  if (levels.Start) prices.push_back(*levels.Start);
  for (const TChartLevel& level : levels.Levels) prices.push_back(level.Price);
  // The range's edges. A level marked as the edge it lies on (a
  // retracement's 0 % and 100 %) says it, where its label keeps the mark.
  struct TEdge {
    double Price;
    QString Caption;
    QString Text;
    QString Mark;
  };
  const TEdge edges[] = {{levels.High, "High", levels.HighText, "high"}, {levels.Low, "Low", levels.LowText, "low"}};
  const auto says = [&](const TChartLevel& level) {
    for (int edge = 0; edge < 2; ++edge)
      if (level.Mark == edges[edge].Mark && level.Price == edges[edge].Price) return edge;
    return -1;
  };

  const int plotTop = inner.top() + textHeight / 2;
  const int plotBottom = bottom - textHeight / 2;
  // What was left out, said on the line kept for it where there is one.
  const auto finish = [&](std::size_t levelsOut, std::size_t rangeOut) {
    layout.LabelsLeftOut = levelsOut + rangeOut;
    layout.Note = Note(levelsOut, rangeOut, layout.ScaleLeftOut);
    const QRect line(inner.left(), bottom + 2, inner.width(), textHeight);
    if (withNote && inner.contains(line)) {
      layout.NoteRect = line;
      layout.Note = metrics.elidedText(layout.Note, Qt::ElideRight, line.width());
    }
    return layout;
  };
  const bool finite = std::all_of(prices.begin(), prices.end(), [](double price) { return std::isfinite(price); });
  if (!finite || plotBottom < plotTop || inner.width() < 1) {
    layout.ScaleLeftOut = true;
    return finish(levels.Levels.size(), 2);
  }

  const auto [lowest, highest] = std::minmax_element(prices.begin(), prices.end());
  // A margin above and below; where every price is one, a sliver of it.
  const double magnitude = std::max(std::abs(*lowest), std::abs(*highest));
  const double margin = std::max({(*highest - *lowest) / 20, magnitude * 1e-12, std::numeric_limits<double>::min()});
  const double scaleBottom = *lowest - margin;
  const double scaleTop = *highest + margin;
  const int plotHeight = plotBottom - plotTop;
  const auto y = [&](double price) {
    return plotBottom - static_cast<int>(std::lround((price - scaleBottom) / (scaleTop - scaleBottom) *
                                                     static_cast<double>(plotHeight)));
  };

  // The scale: round prices, no nearer each other than kMarkSpacing labels.
  int axis = inner.left();
  if (plotHeight > 0) {
    const TScaleStep step = ScaleStep((scaleTop - scaleBottom) * kMarkSpacing * pitch / plotHeight);
    const double first = std::ceil(scaleBottom / step.Value);
    const double last = std::floor(scaleTop / step.Value);
    const int decimals = std::max({levels.Decimals, -step.Exponent, 0});
    if (std::abs(first) <= kMaxMarkSteps && std::abs(last) <= kMaxMarkSteps)
      for (double steps = last; steps >= first; --steps) {
        const int at = y(steps * step.Value);
        if (at < plotTop || at > plotBottom) continue;
        const auto units = static_cast<std::int64_t>(steps) * step.Units;
        layout.Scale.push_back({at, {}, {}, ScaleText(units, step.Exponent, decimals, levels.Separator)});
      }
    int scaleWidth = 0;
    for (const TChartMark& mark : layout.Scale) scaleWidth = std::max(scaleWidth, widthOf(mark.Text));
    const int width = scaleWidth + kScaleGap + kTickLength;
    if (!layout.Scale.empty() && width <= inner.width() / 2) {
      axis = inner.left() + width;
      for (TChartMark& mark : layout.Scale) {
        mark.Rect = QRect(inner.left(), mark.Y - textHeight / 2, scaleWidth, textHeight);
        mark.Tick = QLine(axis - kTickLength, mark.Y, axis, mark.Y);
      }
    } else {
      layout.Scale.clear();
    }
  }
  layout.ScaleLeftOut = layout.Scale.empty();

  // The lines, and a label for each.
  std::vector<TEntry> entries;
  for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
    const TChartLevel& level = levels.Levels[i];
    layout.Lines.push_back({y(level.Price), 0, 0, false, level.Pivot});
    const QString mark = level.Mark.isEmpty() ? QString() : " (" + level.Mark + ")";
    const int edge = says(level);
    entries.push_back({i,
                       layout.Lines.back().Y,
                       {level.Caption + "  " + level.Text + mark, level.Caption + mark, level.Caption},
                       edge >= 0,
                       -1,
                       edge,
                       i});
  }
  for (int edge = 0; edge < 2; ++edge) {
    const TEdge& at = edges[edge];
    layout.Lines.push_back({y(at.Price), 0, 0, true});
    entries.push_back({layout.Lines.size() - 1,
                       layout.Lines.back().Y,
                       {at.Caption + "  " + at.Text, at.Caption, at.Caption},
                       true,
                       edge,
                       -1,
                       entries.size()});
  }
  // Every label as long as all of them can be and the lines keep their
  // room; one still too long is left out.
  const int room = inner.right() + 1 - (axis + 1 + kMinPlotWidth + kLeaderWidth);
  std::size_t form = 0;
  const auto fits = [&](const TEntry& entry) { return widthOf(entry.Texts[form]) <= room; };
  while (form + 1 < 3 && !std::all_of(entries.begin(), entries.end(), fits)) ++form;
  bool said[2] = {};
  for (const TEntry& entry : entries)
    if (entry.Says >= 0 && form < 2 && fits(entry)) said[entry.Says] = true;
  std::vector<TEntry> kept;
  for (TEntry& entry : entries) {
    if (entry.Edge >= 0 && said[entry.Edge]) continue;
    entry.Text = entry.Texts[form];
    entry.Width = widthOf(entry.Text);
    if (entry.Width <= room) kept.push_back(entry);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const TEntry& a, const TEntry& b) { return a.Y < b.Y; });
  Thin(kept, static_cast<std::size_t>(std::max(0, (bottom - inner.top() + 2) / pitch)));
  // Left out: each level without its label, each edge neither labelled nor
  // said by a level's label.
  std::size_t levelsOut = levels.Levels.size();
  bool shown[2] = {};
  for (const TEntry& entry : kept) {
    if (entry.Edge >= 0) {
      shown[entry.Edge] = true;
      continue;
    }
    --levelsOut;
    if (entry.Says >= 0 && form < 2) shown[entry.Says] = true;
  }

  int columnWidth = 0;
  for (const TEntry& entry : kept) columnWidth = std::max(columnWidth, entry.Width);
  const int labelLeft = inner.right() + 1 - columnWidth;
  const int plotRight = kept.empty() ? inner.right() : labelLeft - kLeaderWidth - 1;
  layout.Plot = QRect(QPoint(axis + 1, plotTop), QPoint(plotRight, plotBottom));
  for (TChartLine& line : layout.Lines) {
    line.Left = layout.Plot.left();
    line.Right = layout.Plot.right();
  }
  layout.Range = QRect(QPoint(layout.Plot.left(), y(levels.High)), QPoint(layout.Plot.right(), y(levels.Low)));
  if (levels.Start) layout.Start = y(*levels.Start);

  std::vector<int> wanted;
  for (const TEntry& entry : kept) wanted.push_back(entry.Y - textHeight / 2);
  const std::vector<int> tops = Place(wanted, pitch, inner.top(), bottom - textHeight + 1);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const QRect rect(labelLeft, tops[i], kept[i].Width, textHeight);
    layout.Labels.push_back(
        {rect, kept[i].Text, kept[i].Line, QLine(plotRight + 1, kept[i].Y, labelLeft - 2, tops[i] + textHeight / 2)});
  }
  return finish(levelsOut, std::size_t{shown[0] ? 0u : 1u} + (shown[1] ? 0u : 1u));
}

}  // namespace

TChartLayout ChartLayout(const TChartLevels& levels, QSize size, const QFontMetricsF& metrics) {
  const TChartLayout layout = Lay(levels, size, metrics, false);
  return layout.Note.isEmpty() ? layout : Lay(levels, size, metrics, true);
}

}  // namespace octaro
