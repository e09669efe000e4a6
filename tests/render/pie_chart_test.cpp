// The pie read from the screen: slice boundaries, exploded slices, labels and their
// justification, the ten-slice limit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "render/pie_chart.h"
#include "render/render_fixture.h"
#include "render/vertical_chart.h"

namespace {

// A pie of radius 200 around (320, 240) on the 640x480 screen, whose pixels are square.
void PieArea(RenderBench& b) {
  b.Area(120, 40, 520, 440);
  b.BarsOnly();
  b.chart.PieChart = true;
  b.chart.Decimals = 1;
}

void Plot(RenderBench& b) { PlotVerticalChart(b.p, "PIE.BAR", b.chart.BarCount, true, true); }

// The colour at angle degrees and distance r from the pie's centre.
int At(const RenderBench& b, double angle, double r) {
  const double a = angle * std::numbers::pi / 180;
  return b.Pixel(static_cast<int>(std::lround(320 + r * std::cos(a))), static_cast<int>(std::lround(240 - r * std::sin(a))));
}

// A screen holding only what draw puts on it.
std::vector<uint8_t> Alone(const std::function<void(Graph&)>& draw) {
  RenderBench b;
  draw(b.graph);
  return b.Screen();
}

TEST(Pie, SlicesRunCounterClockwiseFromThreeOClock) {
  RenderBench b;
  PieArea(b);
  b.Bars({1, 1, 2});
  Plot(b);
  const struct {
    double angle;
    int color;
  } points[] = {{2, 1}, {45, 1}, {88, 1}, {92, 2}, {135, 2}, {178, 2}, {182, 3}, {270, 3}, {358, 3}};
  for (const auto& pt : points) EXPECT_EQ(At(b, pt.angle, 150), pt.color) << pt.angle;
  EXPECT_EQ(At(b, 45, 205), 0);  // the radius is 200
}

TEST(Pie, LabelsStandOutsideOnTheSideOfTheirSlice) {
  RenderBench b;
  PieArea(b);
  b.Bars({1, 1, 2});
  b.chart.BarLabel[3] = "THIRD";
  Plot(b);
  // The third slice's bisector is at 270 degrees: its label and value stand right and
  // bottom justified at 220 pixels below the centre, in the slice's colour.
  const auto alone = Alone([](Graph& g) {
    g.SetColor(3);
    g.SetTextJustify(Justify::Right, Justify::Bottom);
    g.OutTextXY(320, 460, "THIRD");
    g.OutTextXY(320, 468, "  2.0");
  });
  EXPECT_EQ(Region(b.Screen(), 0, 639, 445, 479), Region(alone, 0, 639, 445, 479));
}

TEST(Pie, AnExplodedSliceMovesOutByATenthOfTheRadius) {
  for (bool exploded : {false, true}) {
    SCOPED_TRACE(exploded);
    RenderBench b;
    PieArea(b);
    b.Bars({1, 1, 2});
    b.chart.BarLabel[1] = "FIRST";
    b.chart.PieExplode[1] = exploded;
    Plot(b);
    // Out by 20 pixels along 45 degrees: (+14, -14).
    EXPECT_EQ(At(b, 45, 215), exploded ? 1 : 0);
    EXPECT_EQ(b.Pixel(322, 237), exploded ? 0 : 1);
    EXPECT_EQ(b.Pixel(334 + 3, 226 - 2), 1);
    // Its label at 1.3 x 200 = 260 pixels from the centre instead of 220.
    const int d = exploded ? 184 : 156;
    const auto alone = Alone([&](Graph& g) {
      g.SetColor(1);
      g.SetTextJustify(Justify::Left, Justify::Top);
      g.OutTextXY(320 + d, 240 - d, "FIRST");
      g.OutTextXY(320 + d, 240 - d + 8, "  1.0");
    });
    const int x1 = exploded ? 500 : 470;  // right of the pie
    EXPECT_EQ(Region(b.Screen(), x1, 639, 0, 100), Region(alone, x1, 639, 0, 100));
  }
}

TEST(Pie, ThePercentFollowsTheValue) {
  RenderBench b;
  PieArea(b);
  b.Bars({25, 75});
  b.chart.BarLabel[1] = "Q1";
  b.chart.ShowBarPercent = true;
  b.chart.Decimals = 0;
  Plot(b);
  const auto alone = Alone([](Graph& g) {
    g.SetColor(1);
    g.SetTextJustify(Justify::Left, Justify::Top);
    g.OutTextXY(476, 84, "Q1");
    g.OutTextXY(476, 92, "   25 ( 25.0% )");
  });
  EXPECT_EQ(Region(b.Screen(), 470, 639, 70, 100), Region(alone, 470, 639, 70, 100));
}

TEST(Pie, TenSlicesAtMost) {
  RenderBench b;
  PieArea(b);
  b.Bars({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Plot(b);
  // Ten slices of 36 degrees; bars 11 and 12 are neither drawn nor counted.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(At(b, 36 * i + 18, 150), i + 1) << i;
  EXPECT_EQ(b.Count(0, 0, 639, 479, 11), 0);
  EXPECT_EQ(b.Count(0, 0, 639, 479, 12), 0);
}

TEST(Pie, SlicesOfNoValueAreSkippedButCount) {
  RenderBench b;
  PieArea(b);
  b.Bars({1, 0, -1, 2});
  b.chart.BarLabel[2] = "ZERO";
  Plot(b);
  EXPECT_EQ(b.Count(0, 0, 639, 479, 2), 0);
  EXPECT_EQ(b.Count(0, 0, 639, 479, 3), 0);
  EXPECT_GT(b.Count(0, 0, 639, 479, 1), 0);
}

TEST(Pie, NothingToShareOutDrawsNoSlices) {
  for (std::vector<double> values : {std::vector<double>{0, 0}, std::vector<double>{-1, -2}}) {
    RenderBench b;
    PieArea(b);
    b.chart.TopTitle = "";
    for (std::size_t i = 0; i < values.size(); ++i) {
      b.chart.BarValue[static_cast<int>(i) + 1] = values[i];
      b.chart.BarColor[static_cast<int>(i) + 1] = 4;
      b.chart.BarLabel[static_cast<int>(i) + 1] = "X";
    }
    b.chart.BarCount = static_cast<int16_t>(values.size());
    Plot(b);
    EXPECT_EQ(b.Count(0, 0, 639, 479, 4), 0);
  }
}

TEST(Pie, PolarOffsetFollowsTheAspectRatio) {
  const struct {
    Adapter adapter;
    int mode, angle, r, dx, dy;
  } cases[] = {
      {Adapter::Vga, 2, 0, 100, 100, 0},
      {Adapter::Vga, 2, 90, 100, 0, -100},
      {Adapter::Vga, 2, 45, 20, 14, -14},
      {Adapter::Vga, 0, 90, 100, 0, -41},  // 640x200: pixels 2.4 times as high as wide
      {Adapter::Vga, 2, 270, 220, 0, 220},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.angle);
    RenderBench b(c.adapter, c.mode);
    int dx = 0, dy = 0;
    PolarOffset(b.p, c.angle, c.r, dx, dy);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

}  // namespace
