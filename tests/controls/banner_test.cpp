#include "controls/banner.h"

#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "tests/support/fakes.h"

namespace octaro {
namespace {

TEST(TBanner, EntersAtTheRightEdgeAndComesBackOnceWhollyGone) {
  TBanner banner;
  banner.resize(260, 13);
  banner.SetScrollInterval(1000000);  // ticks by hand
  banner.SetScrollPixels(2);
  banner.SetLines({"If you like it"});
  const int textWidth = banner.fontMetrics().horizontalAdvance("If you like it");
  EXPECT_EQ(banner.TextOffset(), 260);
  banner.Scroll();
  EXPECT_EQ(banner.TextOffset(), 258);
  int lowest = banner.TextOffset();
  for (int tick = 0; tick < 1000 && banner.TextOffset() <= lowest; ++tick) {
    lowest = banner.TextOffset();
    banner.Scroll();
  }
  EXPECT_EQ(banner.TextOffset(), 260);
  EXPECT_GT(lowest + textWidth, 0) << "re-entered only once wholly gone";
  EXPECT_LE(lowest + textWidth, 2) << "re-entered at once";
}

TEST(TBanner, AClickAnywhereRunsOnClick) {
  fakes::RecordedErrors errors;
  TBanner banner;
  banner.resize(260, 13);
  banner.SetLines({"short"});
  int clicks = 0;
  banner.OnClick = [&] { ++clicks; };
  QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(2, 6));
  QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(255, 6));  // the blank part
  QTest::mouseClick(&banner, Qt::RightButton, {}, QPoint(100, 6));
  EXPECT_EQ(clicks, 2);
  banner.OnClick = [] { throw std::runtime_error("About failed"); };
  QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(10, 6));
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"About failed."});
}

}  // namespace
}  // namespace octaro
