// The vertical bar chart read from the screen: where the bars stand, how wide they are,
// the labels, the scale frame, the boxed values, 3D faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/layout.h"
#include "render/render_fixture.h"
#include "render/vertical_chart.h"

namespace {

using Span = RenderBench::Span;


// A chart of bars only on a 560-pixel plot area from x 70 to 630, base line at y 400.
void StandardArea(RenderBench& b) {
  b.Area(70, 60, 630, 400);
  b.Scale(0, 60, 12);
  b.BarsOnly();
}

void Plot(RenderBench& b) { PlotVerticalChart(b.p, "SALES.BAR", b.chart.BarCount, true, true); }

TEST(VerticalChart, ThreeBarsStandSeventyPixelsApart) {
  RenderBench b;
  StandardArea(b);
  b.Bars({10, 40, 25});
  Plot(b);
  // Slots of one eighth of the width, bars (70 - 1) x 0.9 = 62.1 pixels wide.
  EXPECT_EQ(b.RowRuns(395), (std::vector<Span>{{72, 134, 1}, {142, 204, 2}, {212, 274, 3}}));
  // Bar tops at 400 - value x 340 / 60; the bars stand on y 399.
  EXPECT_EQ(b.ColumnRuns(100), (std::vector<Span>{{343, 399, 1}}));
  EXPECT_EQ(b.ColumnRuns(170), (std::vector<Span>{{173, 399, 2}}));
}

TEST(VerticalChart, LabelsTurnUpwardsWhenTheyDoNotFitUnderTheirBar) {
  const struct {
    int bars;
    bool upwards;
  } cases[] = {{3, false}, {80, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bars);
    RenderBench b;
    StandardArea(b);
    std::vector<double> values(static_cast<std::size_t>(c.bars), 10.0);
    for (int i = 1; i <= c.bars; ++i) {
      b.chart.BarValue[i] = 10;
      b.chart.BarColor[i] = 2;
      b.chart.BarPattern[i] = 1;
    }
    b.chart.BarCount = static_cast<int16_t>(c.bars);
    b.chart.BarLabel[1] = "WW";
    Plot(b);
    const Box label = b.Lit(0, 405, 639, 479);
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.height() > label.width(), c.upwards) << label;
  }
}

TEST(VerticalChart, ZeroBarsLeaveAnEmptySlotUnlessZerosArePlotted) {
  for (bool plot_zeros : {false, true}) {
    SCOPED_TRACE(plot_zeros);
    RenderBench b;
    StandardArea(b);
    b.chart.DisplayValues = true;
    b.chart.PlotZeros = plot_zeros;
    b.Bars({10, 0, -10});
    Plot(b);
    // The middle slot, values and all.
    EXPECT_EQ(b.Count(140, 0, 206, 479) == 0, !plot_zeros);
    // The negative bar points downwards from the base line.
    EXPECT_EQ(b.ColumnRuns(240, 300, 479).front(), (Span{399, 457, 3}));
  }
}

TEST(VerticalChart, AYAxisLabelRaisesTheBaseLineByTwoTextHeights) {
  for (std::string label : {"", "   ", "UNITS SOLD"}) {
    SCOPED_TRACE(label);
    RenderBench b;
    StandardArea(b);
    b.chart.YAxisLabel = label;
    b.Bars({10});
    Plot(b);
    const int base = label.find_first_not_of(' ') == std::string::npos ? 399 : 399 - 16;
    EXPECT_EQ(b.ColumnRuns(100, 0, 420).back().to, base);
    EXPECT_EQ(b.chart.BottomMargin, 400);
  }
}

TEST(VerticalChart, TheFrameIsOpenOnTheSidesWithoutNumbers) {
  const struct {
    bool left, right;
    bool left_line, top_line, right_line, open_right_line;
  } cases[] = {
      {true, true, true, true, true, false},
      {true, false, true, false, false, false},
      {false, true, false, false, false, true},
      {false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << c.right);
    RenderBench b;
    StandardArea(b);
    b.chart.ScaleAndBorder = true;
    b.chart.LeftScaleNumbers = c.left;
    b.chart.RightScaleNumbers = c.right;
    b.Bars({10});
    Plot(b);
    // depth (400 - 60) div 80 = 4: the top edge at 60 - 4 - 1.
    EXPECT_EQ(b.Pixel(70, 200) == 15, c.left_line);
    EXPECT_EQ(b.Pixel(300, 55) == 15, c.top_line);
    EXPECT_EQ(b.Pixel(579, 200) == 15, c.right_line);
    EXPECT_EQ(b.Pixel(575, 200) == 15, c.open_right_line);
    EXPECT_EQ(b.Pixel(300, 400) == 15, c.left || c.right);
  }
}

TEST(VerticalChart, ScaleNumbersStandAtTheScaleLines) {
  RenderBench b;
  StandardArea(b);
  b.chart.ScaleAndBorder = true;
  b.chart.LeftScaleNumbers = false;
  b.chart.RightScaleNumbers = true;
  b.Bars({10});
  Plot(b);
  // Six lines from y 396 (the depth above the base line) up in steps of 68; each number
  // begins with its tick right of the frame.
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const int y = 396 - k * 68;
    EXPECT_FALSE(b.Lit(580, y - 4, 639, y + 3).empty());
    EXPECT_TRUE(b.Lit(580, y + 5, 639, y + 60).empty());
  }
}

TEST(VerticalChart, ABoxedValueSitsInsideTheBarTopOrOnTheBaseLine) {
  const struct {
    double value;
    int text_width, box_top;
  } cases[] = {
      {30, 32, 230 + 8 - 6},   // "30.0": centred one text height below the bar top
      {0.1, 24, 400 - 8 - 6},  // "0.1", too short: centred a text height above the base line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    RenderBench b;
    StandardArea(b);
    b.chart.DisplayValues = b.chart.DataBoxes = true;
    b.Bars({c.value});
    b.chart.BarPattern[1] = 0;  // an outlined bar, so that the box shows inside it
    Plot(b);
    // Around the centre of the bar (x 103), 2 pixels wider than the text each way and
    // 12 high.
    const int left = 103 - c.text_width / 2 - 2, right = left + c.text_width + 4;
    EXPECT_EQ(b.RowRuns(c.box_top, 80, 130), (std::vector<Span>{{left, right, 1}}));
    EXPECT_EQ(b.RowRuns(c.box_top + 12, 80, 130).front(), (Span{left, right, 1}));
    EXPECT_EQ(b.Pixel(left + 5, c.box_top - 1), 0);
    EXPECT_EQ(b.Pixel(left + 1, c.box_top + 1), 0);  // cleared inside
  }
}

TEST(VerticalChart, EqualScaleLimitsAreWidenedAndKept) {
  RenderBench b;
  StandardArea(b);
  b.Scale(5, 5, 0);
  b.Bars({6});
  Plot(b);
  EXPECT_EQ(b.chart.ScaleUpper, 7);
  EXPECT_EQ(b.ColumnRuns(100).front().from, 400 - 170);
}

TEST(VerticalChart, NoBarsNoDrawing) {
  RenderBench b;
  StandardArea(b);
  b.chart.TopTitle = "TITLE";
  b.chart.BarCount = 0;
  Plot(b);
  EXPECT_TRUE(b.Lit().empty());
}

// The side face of the single bar (x 72..134 in front, 16 deep) just right of the front.
int SideFacePixels(const RenderBench& b, int bar_top) { return b.Count(139, bar_top - 2, 141, bar_top + 1, 1); }
int TopFacePixels(const RenderBench& b, int bar_top) { return b.Count(100, bar_top - 8, 110, bar_top - 4, 1); }

TEST(VerticalChart, ThreeDBarsOfTenPixelsOrLessKeepTheirSideFaceUnfilled) {
  const struct {
    double value;
    bool side_filled;
  } cases[] = {{10, false}, {11, true}, {100, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    RenderBench b;
    StandardArea(b);
    b.Scale(0, 340, 68);  // one pixel per unit
    b.chart.ThreeD = true;
    b.Bars({c.value});
    Plot(b);
    const int bar_top = 400 - static_cast<int>(c.value);
    EXPECT_EQ(SideFacePixels(b, bar_top) > 0, c.side_filled);
    EXPECT_GT(TopFacePixels(b, bar_top), 0);
    // The front face is outlined again over the fills: its right edge is solid.
    EXPECT_EQ(b.Pixel(134, bar_top + 1), 1);
  }
}

TEST(VerticalChart, IncrementLinesOnFlatChartsOnly) {
  const struct {
    bool three_d, increment_lines, bar_background;
    bool lines_seen;
  } cases[] = {
      {false, false, false, false},
      {false, true, false, true},
      {false, true, true, true},  // also over a coloured plot area
      {true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.three_d << c.increment_lines << c.bar_background);
    RenderBench b;
    StandardArea(b);
    b.chart.ScaleAndBorder = true;
    b.chart.ThreeD = c.three_d;
    b.chart.IncrementLines = c.increment_lines;
    b.chart.BarBackground = c.bar_background ? 1 : 0;
    b.Bars({1});
    Plot(b);
    EXPECT_EQ(b.Count(300, 80, 500, 380, 15) > 0, c.lines_seen);
    if (c.bar_background) {
      EXPECT_GT(b.Count(300, 80, 500, 380, 1), 0);
    }
  }
}

TEST(VerticalChart, ThreeDFrameStandsBackByTheDepth) {
  RenderBench b;
  StandardArea(b);
  b.chart.ScaleAndBorder = true;
  b.chart.ThreeD = true;
  b.Bars({10});
  Plot(b);
  // q4 = round(62.1 / 4) = 16 and q8 = 8: the frame runs from x 86 to 579, y 48 to 384.
  EXPECT_EQ(b.Pixel(300, 48), 15);
  EXPECT_EQ(b.Pixel(86, 200), 15);
  EXPECT_EQ(b.Pixel(579, 200), 15);
  EXPECT_EQ(b.Pixel(70, 200), 15);  // the wall posts along the left edge
  EXPECT_EQ(b.Pixel(75, 200), 0);
}

TEST(VerticalChart, ParetoChartsAreSortedBeforeDrawing) {
  RenderBench b;
  StandardArea(b);
  b.chart.Pareto = true;
  b.Bars({10, 40, 25});
  Plot(b);
  EXPECT_EQ(b.chart.BarValue[1], 40);
  EXPECT_EQ(b.RowRuns(395), (std::vector<Span>{{72, 134, 2}, {142, 204, 3}, {212, 274, 1}}));
}

TEST(VerticalChart, BackInTextModeUnlessBatchLoad) {
  for (bool batch : {false, true}) {
    RenderBench b;
    StandardArea(b);
    b.Bars({10});
    b.p.shell.BatchLoad = batch;
    Plot(b);
    EXPECT_EQ(b.graph.InGraphics(), batch);
  }
}

TEST(VerticalChart, MonochromeChartsAreDrawnInColourOne) {
  RenderBench b(Adapter::Herc, 0);
  b.Area(70, 60, 630, 300);
  b.Scale(0, 60, 12);
  b.Bars({10, 40, 25});
  b.chart.TopTitle = "TITLE";
  b.chart.ScreenBackground = 3;
  Plot(b);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.chart.BarColor[i], 1);
  EXPECT_EQ(b.chart.ScreenBackground, 0);
  EXPECT_GT(b.Count(0, 0, 719, 347, 1), 0);
}

}  // namespace
