// The level chart's layout, measured: for ranges traders use, at sizes from
// a few pixels to a large screen, no label is crossed by a line or by
// another text, every text lies inside the chart in a box as large as it,
// the high and the low are labelled, what has no room is counted and said,
// and the scale reads distinct round prices in the instrument's decimals.
// Run at the scales 1, 1.5 and 2, whose fonts measure differently.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "calc/pivots.h"
#include "calc/ratios.h"
#include "platform/font.h"
#include "ui/chart_layout.h"
#include "ui/set_window_rows.h"

namespace octaro {
namespace {

struct TCase {
  const char* Name;
  TSetCalculation Calculation;
  TLevelSet Set;
  // From this size on, every label and the scale have room.
  QSize Whole;
  // Pivot points of a session instead of the set: the kind, the close and
  // the open.
  std::optional<TPivotKind> Pivots{};
  std::string Close{};
  std::optional<std::string> Open{};
};

void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

const TLevelSet& BuiltIn(const std::string& name) {
  for (const TLevelSet& set : BuiltInLevelSets())
    if (set.Name == name) return set;
  throw std::invalid_argument("no built-in set " + name);
}

TLevelSet OwnSet(const char* name, std::vector<std::string> ratios, TMeasuredFrom from) {
  TLevelSet set{name, {}, from};
  for (std::string& ratio : ratios) set.Ratios.push_back({std::move(ratio), ""});
  return set;
}

// A sixty-fourth of the range at a time, up to the whole range.
TLevelSet SixtyFourths() {
  std::vector<std::string> ratios;
  for (int i = 1; i <= 64; ++i) ratios.push_back(QString::number(i / 64.0, 'f', 6).toStdString());
  return OwnSet("Sixty-fourths", ratios, TMeasuredFrom::Start);
}

const TCase kCases[] = {
    {"EUR/USD retracements",
     {{"1.08512", "1.07198", "", TDirection::Bull}, TDecimals{5}, '.', false},
     BuiltIn("Fibonacci retracements"),
     {160, 160}},
    // Four times the range below the low: 38.2 % and 50 % a few pixels apart.
    {"EUR/USD, a set of the trader's own",
     {{"1.08512", "1.07198", "", TDirection::Bull}, TDecimals{5}, '.', false},
     OwnSet("Mine", {"0", "0.382", "0.5", "1", "2.618", "4.236"}, TMeasuredFrom::End),
     {160, 160}},
    {"EUR/USD falling, with a comma",
     {{"1,08512", "1,07198", "1,08512", TDirection::Bear}, TDecimals{5}, ',', false},
     BuiltIn("Fibonacci extensions"),
     {160, 160}},
    {"ES extensions on the tick 0.25",
     {{"5321.75", "5288.25", "5288.25", TDirection::Bull}, TTick{"25", 2}, '.', false},
     BuiltIn("Fibonacci extensions"),
     {160, 160}},
    {"Bitcoin, the fourteen levels",
     {{"108250.5", "98010", "98010", TDirection::Bull}, TDecimals{2}, '.', false},
     StandardLevelSet(),
     {160, 240}},
    {"Bitcoin in sixty-fourths",
     {{"108250.5", "98010", "98010", TDirection::Bull}, TDecimals{2}, '.', false},
     SixtyFourths(),
     {200, 960}},
    // Round Prices: every level is 1.
    {"EUR/USD rounded: the levels coincide",
     {{"1.08512", "1.07198", "1.07198", TDirection::Bull}, TDecimals{0}, '.', true},
     StandardLevelSet(),
     {160, 240}},
    {"A spread below zero",
     {{"-12.5", "-20.25", "-12.5", TDirection::Bear}, TDecimals{2}, '.', false},
     StandardLevelSet(),
     {160, 240}},
    {"PEPE",
     {{"0.00001234", "0.00000987", "", TDirection::Bull}, TDecimals{8}, '.', false},
     BuiltIn("Fibonacci retracements"),
     {160, 160}},
    {"PEPE rounded",
     {{"0.00001234", "0.00000987", "", TDirection::Bull}, TDecimals{0}, '.', false},
     BuiltIn("Fibonacci retracements"),
     {160, 160}},
    {"Below 1E-9 on the tick 1E-10",
     {{"0.0000000034", "0.0000000012", "", TDirection::Bull}, TTick{"1", 10}, '.', false},
     BuiltIn("Fibonacci retracements"),
     {200, 160}},
    {"ES classic pivot points on the tick 0.25",
     {{"5321.75", "5288.25", "", TDirection::Bull}, TTick{"25", 2}, '.', false},
     {},
     {160, 160},
     TPivotKind::Classic,
     "5310.50"},
    // R1 to S1 crowd around the close, far inside R4 and S4.
    {"EUR/USD Camarilla pivot points",
     {{"1.0850", "1.0760", "", TDirection::Bull}, TDecimals{5}, '.', false},
     {},
     {160, 240},
     TPivotKind::Camarilla,
     "1.0815"},
    // A close far outside the range: a session that gapped.
    {"DeMark pivot points of a gap",
     {{"110.5", "109.25", "", TDirection::Bull}, TDecimals{3}, '.', false},
     {},
     {160, 160},
     TPivotKind::DeMark,
     "104",
     "110"},
};

const QSize kSizes[] = {{1, 1},      {8, 8},      {30, 20},   {60, 40},    {100, 80},
                        {160, 160},  {183, 231},  {200, 960}, {240, 300},  {320, 200},
                        {160, 1000}, {1000, 160}, {480, 640}, {1200, 900}, {2400, 1600}};

// The pixels a line covers: each point along it, every quarter pixel.
std::vector<QPoint> Pixels(const QLine& line) {
  const int steps = 4 * std::max(std::abs(line.dx()), std::abs(line.dy())) + 1;
  std::vector<QPoint> pixels;
  for (int i = 0; i < steps; ++i) {
    const double t = steps == 1 ? 0 : static_cast<double>(i) / (steps - 1);
    pixels.emplace_back(static_cast<int>(std::lround(line.x1() + t * line.dx())),
                        static_cast<int>(std::lround(line.y1() + t * line.dy())));
  }
  return pixels;
}

struct TDrawnLine {
  std::string What;
  QLine Line;
  int Leads = -1;  // the label it leads to, for a leader
};

struct TText {
  std::string What;
  QRect Rect;
  QString Text;
};

class ChartLayoutTest : public ::testing::TestWithParam<TCase> {
 protected:
  static void SetUpTestSuite() { platform::ApplyStandardLook(*qApp); }

  TChartLevels Levels() const {
    const TCase& c = GetParam();
    return ChartLevels(c.Pivots ? CalculatePivotLevels(c.Calculation, *c.Pivots, c.Close, c.Open)
                                : CalculateSetLevels(c.Calculation, c.Set),
                       c.Calculation.Separator);
  }
  TChartLayout Layout(QSize size) const { return ChartLayout(Levels(), size, metrics_); }

  const QFontMetricsF metrics_{QApplication::font()};
};

// Every line the chart draws: the border, the axis, the scale's ticks, the
// levels' and the range's lines, the leaders.
std::vector<TDrawnLine> DrawnLines(const TChartLayout& layout) {
  const QRect frame = layout.Frame;
  std::vector<TDrawnLine> lines = {{"the border", QLine(frame.topLeft(), frame.topRight())},
                                   {"the border", QLine(frame.bottomLeft(), frame.bottomRight())},
                                   {"the border", QLine(frame.topLeft(), frame.bottomLeft())},
                                   {"the border", QLine(frame.topRight(), frame.bottomRight())}};
  if (!layout.Plot.isEmpty())
    lines.push_back(
        {"the axis", QLine(layout.Plot.left() - 1, layout.Plot.top(), layout.Plot.left() - 1, layout.Plot.bottom())});
  for (const TChartMark& mark : layout.Scale) lines.push_back({"the tick of " + mark.Text.toStdString(), mark.Tick});
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const TChartLine& line = layout.Lines[i];
    lines.push_back({"line " + std::to_string(i), QLine(line.Left, line.Y, line.Right, line.Y)});
  }
  for (std::size_t i = 0; i < layout.Labels.size(); ++i)
    lines.push_back(
        {"the leader of " + layout.Labels[i].Text.toStdString(), layout.Labels[i].Leader, static_cast<int>(i)});
  return lines;
}

// Every text: the labels (first, by their index), the scale's, the note.
std::vector<TText> Texts(const TChartLayout& layout) {
  std::vector<TText> texts;
  for (const TChartLabel& label : layout.Labels) texts.push_back({"label", label.Rect, label.Text});
  for (const TChartMark& mark : layout.Scale) texts.push_back({"scale", mark.Rect, mark.Text});
  if (!layout.NoteRect.isEmpty()) texts.push_back({"note", layout.NoteRect, layout.Note});
  return texts;
}

TEST_P(ChartLayoutTest, NoTextIsCrossedOrCovered) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    const TChartLayout layout = Layout(size);
    const std::vector<TText> texts = Texts(layout);
    const std::vector<TDrawnLine> lines = DrawnLines(layout);
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const TText& text = texts[i];
      SCOPED_TRACE(text.What + " \"" + text.Text.toStdString() + "\"");
      EXPECT_TRUE(inside.contains(text.Rect)) << "outside the border";
      EXPECT_LE(metrics_.horizontalAdvance(text.Text), text.Rect.width());
      EXPECT_LE(metrics_.height(), text.Rect.height());
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(text.Rect.intersects(texts[j].Rect)) << "covered by \"" << texts[j].Text.toStdString() << '"';
      for (const TDrawnLine& line : lines) {
        if (line.Leads == static_cast<int>(i)) continue;
        const std::vector<QPoint> pixels = Pixels(line.Line);
        EXPECT_TRUE(std::none_of(pixels.begin(), pixels.end(), [&](QPoint p) { return text.Rect.contains(p); }))
            << "crossed by " << line.What;
      }
    }
  }
}

// Each level and the high and the low are labelled once, or counted as left
// out and said so; a label leads from its line's end to itself, in the
// lines' order, so that no two leaders cross.
TEST_P(ChartLayoutTest, EveryLabelIsDrawnOrSaidToBeLeftOut) {
  const TChartLevels levels = Levels();
  for (const QSize size : kSizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    const TChartLayout layout = Layout(size);
    std::set<std::size_t> labelled;
    bool said[2] = {};  // the high and the low by a retracement's 0 % and 100 %
    for (const TChartLabel& label : layout.Labels) {
      SCOPED_TRACE(label.Text.toStdString());
      ASSERT_LT(label.Line, layout.Lines.size());
      EXPECT_TRUE(labelled.insert(label.Line).second) << "a second label on the line";
      const TChartLine& line = layout.Lines[label.Line];
      EXPECT_EQ(label.Leader.p1(), QPoint(line.Right + 1, line.Y));
      EXPECT_LT(label.Leader.p2().x(), label.Rect.left());
      EXPECT_GE(label.Leader.p2().y(), label.Rect.top());
      EXPECT_LE(label.Leader.p2().y(), label.Rect.bottom());
      if (label.Line < levels.Levels.size()) {
        const TChartLevel& level = levels.Levels[label.Line];
        EXPECT_TRUE(label.Text.startsWith(level.Caption));
        if (label.Text.endsWith(" (high)") && level.Price == levels.High) said[0] = true;
        if (label.Text.endsWith(" (low)") && level.Price == levels.Low) said[1] = true;
      } else {
        EXPECT_TRUE(line.RangeEdge);
        EXPECT_TRUE(label.Text.startsWith(label.Line == levels.Levels.size() ? "High" : "Low"));
      }
    }
    std::size_t edgesToLabel = 0;
    for (int edge = 0; edge < 2; ++edge) {
      const std::size_t line = levels.Levels.size() + static_cast<std::size_t>(edge);
      EXPECT_FALSE(said[edge] && labelled.count(line)) << "the range's edge labelled twice";
      if (!said[edge]) ++edgesToLabel;
    }
    EXPECT_EQ(layout.Labels.size() + layout.LabelsLeftOut, levels.Levels.size() + edgesToLabel);
    EXPECT_EQ(layout.Note.isEmpty(), layout.LabelsLeftOut == 0 && !layout.ScaleLeftOut) << layout.Note.toStdString();
    if (size.width() >= 160 && size.height() >= 160) {  // the widget's smallest
      EXPECT_EQ(layout.NoteRect.isEmpty(), layout.Note.isEmpty());
    }
    if (size.width() >= GetParam().Whole.width() && size.height() >= GetParam().Whole.height()) {
      EXPECT_EQ(layout.LabelsLeftOut, 0u);
      EXPECT_FALSE(layout.ScaleLeftOut);
    }

    std::vector<const TChartLabel*> downwards;
    for (const TChartLabel& label : layout.Labels) downwards.push_back(&label);
    std::sort(downwards.begin(), downwards.end(), [](auto* a, auto* b) { return a->Rect.top() < b->Rect.top(); });
    for (std::size_t i = 1; i < downwards.size(); ++i)
      EXPECT_LE(layout.Lines[downwards[i - 1]->Line].Y, layout.Lines[downwards[i]->Line].Y)
          << "leaders cross: " << downwards[i - 1]->Text.toStdString() << ", " << downwards[i]->Text.toStdString();
  }
}

// The range is shaded between its high and low lines; each line lies in the
// plot, a level above another drawn no lower.
TEST_P(ChartLayoutTest, LinesFollowThePrices) {
  const TChartLevels levels = Levels();
  for (const QSize size : {QSize(160, 160), QSize(240, 300), QSize(1200, 900)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    const TChartLayout layout = Layout(size);
    ASSERT_EQ(layout.Lines.size(), levels.Levels.size() + 2);
    const TChartLine& high = layout.Lines[levels.Levels.size()];
    const TChartLine& low = layout.Lines[levels.Levels.size() + 1];
    EXPECT_TRUE(high.RangeEdge && low.RangeEdge);
    EXPECT_EQ(layout.Range, QRect(QPoint(high.Left, high.Y), QPoint(low.Right, low.Y)));
    EXPECT_LT(high.Y, low.Y);
    for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
      const TChartLine& line = layout.Lines[i];
      EXPECT_TRUE(layout.Plot.contains(QPoint(line.Left, line.Y)) && layout.Plot.contains(QPoint(line.Right, line.Y)));
      EXPECT_GE(line.Right - line.Left + 1, 24) << "room for the lines";
      const double price = i < levels.Levels.size()    ? levels.Levels[i].Price
                           : i == levels.Levels.size() ? levels.High
                                                       : levels.Low;
      for (std::size_t j = 0; j < levels.Levels.size(); ++j)
        if (levels.Levels[j].Price > price) {
          EXPECT_LE(layout.Lines[j].Y, line.Y);
        }
    }
  }
}

// The scale's marks: evenly spaced round prices (1, 2 or 5 times a power of
// ten), top to bottom, each written with the instrument's decimals, or
// with more only where the step needs them; no two alike.
TEST_P(ChartLayoutTest, TheScaleReadsDistinctRoundPrices) {
  const TChartLevels levels = Levels();
  for (const QSize size : kSizes) {
    if (size.width() < 160 || size.height() < 160) continue;
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    const TChartLayout layout = Layout(size);
    ASSERT_GE(layout.Scale.size(), 2u);
    const QString other = levels.Separator == '.' ? "," : ".";
    std::vector<std::int64_t> units;  // each mark in its last decimal's units
    qsizetype decimals = -1;
    for (const TChartMark& mark : layout.Scale) {
      SCOPED_TRACE(mark.Text.toStdString());
      EXPECT_FALSE(mark.Text.contains(other));
      const qsizetype point = mark.Text.indexOf(QChar(levels.Separator));
      const qsizetype own = point < 0 ? 0 : mark.Text.size() - point - 1;
      if (decimals >= 0) {
        EXPECT_EQ(own, decimals) << "decimals differ";
      }
      decimals = own;
      EXPECT_EQ(mark.Tick.y1(), mark.Y);
      EXPECT_LE(std::abs(mark.Rect.top() + mark.Rect.bottom() - 2 * mark.Y), 1) << "not level with its tick";
      bool read = false;
      units.push_back(QString(mark.Text).remove(QChar(levels.Separator)).toLongLong(&read));
      EXPECT_TRUE(read);
    }
    EXPECT_GE(decimals, levels.Decimals);
    const std::int64_t step = units[0] - units[1];
    EXPECT_GT(step, 0);
    for (std::size_t i = 1; i < units.size(); ++i) {
      EXPECT_EQ(units[i - 1] - units[i], step) << "uneven at " << layout.Scale[i].Text.toStdString();
      EXPECT_LT(layout.Scale[i - 1].Y, layout.Scale[i].Y);
    }
    std::int64_t leading = step;
    int extra = 0;  // decimals of the step's that are zeros
    while (leading % 10 == 0) {
      leading /= 10;
      ++extra;
    }
    EXPECT_TRUE(leading == 1 || leading == 2 || leading == 5) << step;
    if (decimals > levels.Decimals) {
      EXPECT_EQ(extra, 0) << "more decimals than the step needs";
    }
    EXPECT_TRUE(std::all_of(units.begin(), units.end(), [&](std::int64_t mark) { return mark % step == 0; }));
  }
}

// Pivot points: P, and only P, is drawn apart from the levels around it.
TEST_P(ChartLayoutTest, ThePivotIsDrawnApart) {
  const TChartLevels levels = Levels();
  const TChartLayout layout = Layout(QSize(240, 300));
  for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
    SCOPED_TRACE(levels.Levels[i].Caption.toStdString());
    EXPECT_EQ(layout.Lines[i].Pivot, GetParam().Pivots.has_value() && levels.Levels[i].Caption == "P");
  }
  EXPECT_FALSE(layout.Lines[levels.Levels.size()].Pivot || layout.Lines[levels.Levels.size() + 1].Pivot);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ChartLayoutTest, ::testing::ValuesIn(kCases), [](const auto& param) {
  std::string name;
  for (const char c : std::string(param.param.Name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

// Where lines are far enough apart each label stays level with its line;
// two labels whose lines are closer than a label's height are moved apart
// just enough to touch.
TEST(ChartLayout, LabelsMoveOnlyWhereLinesCrowd) {
  platform::ApplyStandardLook(*qApp);
  const QFontMetricsF metrics(QApplication::font());
  const int pitch = static_cast<int>(std::ceil(metrics.height())) + 1;
  const TSetCalculation euro{{"1.08512", "1.07198", "", TDirection::Bull}, TDecimals{5}, '.', false};

  const TChartLevels apart = ChartLevels(CalculateSetLevels(euro, BuiltIn("Fibonacci retracements")), '.');
  for (const QSize size : {QSize(480, 640), QSize(1200, 900)})
    for (const TChartLabel& label : ChartLayout(apart, size, metrics).Labels)
      EXPECT_EQ(label.Leader.dy(), 0) << label.Text.toStdString() << " at " << size.width() << " x " << size.height();

  const TChartLevels crowded = ChartLevels(
      CalculateSetLevels(euro, OwnSet("Mine", {"0", "0.382", "0.5", "1", "2.618", "4.236"}, TMeasuredFrom::End)), '.');
  const auto label = [](const TChartLayout& layout, const QString& caption) {
    for (const TChartLabel& each : layout.Labels)
      if (each.Text.startsWith(caption)) return each;
    ADD_FAILURE() << "no label " << caption.toStdString();
    return TChartLabel{};
  };
  const TChartLayout small = ChartLayout(crowded, QSize(183, 231), metrics);
  const TChartLabel third = label(small, "38.2%"), half = label(small, "50%");
  ASSERT_LT(small.Lines[half.Line].Y - small.Lines[third.Line].Y, pitch);
  EXPECT_EQ(half.Rect.top() - third.Rect.top(), pitch);
  EXPECT_NE(third.Leader.dy(), 0);
  EXPECT_NE(half.Leader.dy(), 0);

  const TChartLayout large = ChartLayout(crowded, QSize(1200, 900), metrics);
  ASSERT_GE(large.Lines[half.Line].Y - large.Lines[third.Line].Y, pitch);
  EXPECT_EQ(label(large, "38.2%").Leader.dy(), 0);
  EXPECT_EQ(label(large, "50%").Leader.dy(), 0);
}

}  // namespace
}  // namespace octaro
