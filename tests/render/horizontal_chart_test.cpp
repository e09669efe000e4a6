// The horizontal bar chart read from the screen, and the Pareto figures of its bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/horizontal_chart.h"
#include "render/render_fixture.h"

namespace {

using Span = RenderBench::Span;


// Plot area from x 100 to 600 and y 60 to 440, the scale from 0 to 100 (5 pixels a
// unit); titles in the default font, so that the frame's top is 60 + 12.
void StandardArea(RenderBench& b) {
  b.Area(100, 60, 600, 440);
  b.Scale(0, 100, 20);
  b.BarsOnly();
  b.chart.Horizontal = true;
  b.chart.SecondTitleFont = FontId::Default;
  b.chart.SecondTitleSize = 1;
  b.chart.Decimals = 0;
}

void Plot(RenderBench& b) { PlotHorizontalChart(b.p, "SALES.BAR", b.chart.BarCount, true, false); }

// Rows where the column at x of a 640x480 screen holds a bar.
std::vector<Span> BarRows(const std::vector<uint8_t>& screen, int x) {
  return RenderBench::Runs(0, 479, [&](int y) {
    return screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
  });
}

TEST(HorizontalChart, FullPageChartsAreTwoScreens) {
  const struct {
    int bars;
    std::size_t first_page, second_page;
  } cases[] = {{20, 10, 10}, {21, 10, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bars);
    RenderBench b;
    StandardArea(b);
    b.chart.FullPage = true;
    for (int i = 1; i <= c.bars; ++i) {
      b.chart.BarValue[i] = 50;
      b.chart.BarColor[i] = static_cast<int16_t>(1 + (i - 1) % 15);
      b.chart.BarPattern[i] = 1;
    }
    b.chart.BarCount = static_cast<int16_t>(c.bars);
    std::vector<std::vector<uint8_t>> pages;
    b.p.render.PageShown = [&](int, bool) { pages.push_back(b.Screen()); };
    Plot(b);
    ASSERT_EQ(pages.size(), 2u);
    const auto first = BarRows(pages[0], 103), second = BarRows(pages[1], 103);
    EXPECT_EQ(first.size(), c.first_page);
    EXPECT_EQ(second.size(), c.second_page);
    // The first half under the titles and scale, the second from the top of the screen,
    // both with the slot of half the bars.
    EXPECT_EQ(first.front().from, 74);
    EXPECT_EQ(second.front().from, 0);
    EXPECT_EQ(second[1].from - second[0].from, first[1].from - first[0].from);
    EXPECT_EQ(b.chart.BottomMargin, 479);
  }
}

TEST(HorizontalChart, AFullPageChartOfOneBarIsHalfAPage) {
  RenderBench b;
  StandardArea(b);
  b.chart.FullPage = true;
  b.Bars({50});
  std::vector<int> pages;
  b.p.render.PageShown = [&](int page, bool) { pages.push_back(page); };
  Plot(b);
  EXPECT_EQ(pages, std::vector<int>{1});
  EXPECT_EQ(b.chart.BottomMargin, 440);
  EXPECT_EQ(BarRows(b.Screen(), 103).front().from, 74);
}

// Three bars 122 pixels apart from y 74, 108.9 high: centres at y 128, 250 and 372.
TEST(HorizontalChart, BoxedValuesInsideFittingBarsAfterOthersNeverLeftOfTheArea) {
  RenderBench b;
  StandardArea(b);
  b.chart.DisplayValues = b.chart.DataBoxes = true;
  b.Bars({80, 2, -10});
  Plot(b);
  // "80" fits: its box ends 4 pixels before the bar end at x 500.
  EXPECT_EQ(b.RowRuns(128).front(), (Span{101, 500 - 16 - 5 - 3, 1}));
  // "2" does not fit into 10 pixels: boxed after the bar end at 110.
  const auto short_bar = b.RowRuns(250);
  ASSERT_GE(short_bar.size(), 2u);
  EXPECT_EQ(short_bar[0], (Span{101, 110, 2}));
  EXPECT_EQ(short_bar[1].from, 110 + 10 - 3);
  // "-10" of a bar that ends at x 50 is boxed from the plot area's left edge + 5.
  EXPECT_EQ(b.RowRuns(372).front(), (Span{50, 100 + 5 - 3, 3}));
  EXPECT_EQ(b.Pixel(103, 372), 0);
}


TEST(HorizontalChart, PlainValuesTenPixelsAfterTheBarWithTheirFigures) {
  RenderBench b;
  StandardArea(b);
  b.chart.DisplayValues = true;
  b.chart.ShowBarPercent = true;
  b.chart.TotalEntered = false;
  b.Bars({50, 30, 20});
  Plot(b);
  EXPECT_EQ(b.chart.Total, 100);
  const struct {
    int y, bar_end;
    const char* text;
  } rows[] = {{128, 350, "50 [50%]"}, {250, 250, "30 [30%]"}, {372, 200, "20 [20%]"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].text);
    const auto alone = TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1, Justify::Left,
                                 Justify::Centre, i + 1, rows[i].bar_end + 10, rows[i].y, rows[i].text);
    EXPECT_EQ(Region(b.Screen(), rows[i].bar_end + 1, 639, rows[i].y - 10, rows[i].y + 10),
              Region(alone, rows[i].bar_end + 1, 639, rows[i].y - 10, rows[i].y + 10));
  }
}

TEST(HorizontalChart, LabelsRightAlignedAlsoForHiddenZeroBars) {
  RenderBench b;
  StandardArea(b);
  b.Bars({40, 0, 20});
  b.chart.BarLabel[2] = "NONE";
  Plot(b);
  // Right-aligned one "M" left of the plot area, in the bar's colour.
  const auto alone = TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1, Justify::Right,
                               Justify::Centre, 2, 92, 250, "NONE");
  EXPECT_EQ(Region(b.Screen(), 0, 99, 196, 305), Region(alone, 0, 99, 196, 305));
  EXPECT_EQ(b.Count(101, 196, 639, 305), 0);  // no bar, no value
}

TEST(HorizontalChart, AWideLabelColumnMovesTheLeftMarginForGood) {
  RenderBench b;
  StandardArea(b);
  b.Bars({40, 20});
  b.chart.BarLabel[1] = std::string(20, 'L');
  Plot(b);
  EXPECT_EQ(b.chart.LeftMargin, 22 * 8 + 5);
  EXPECT_EQ(b.RowRuns(130).front().from, 22 * 8 + 5 + 1);
}

TEST(HorizontalChart, TheNotesBoxIsKeptInMind) {
  const struct {
    const char* note;
    bool shown;
  } cases[] = {{"", false}, {"  ", false}, {"SOURCE: SURVEY", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    RenderBench b;
    StandardArea(b);
    b.chart.ScaleAndBorder = true;
    b.chart.Note3 = c.note;
    b.Bars({40});
    Plot(b);
    EXPECT_EQ(b.p.render.NotesBoxShown, c.shown);
    // The box's top edge: five text heights above the frame's bottom, as wide as the
    // note and two letters.
    const int left = 600 - (14 * 8 + 16);
    EXPECT_EQ(b.Pixel(left + 4, 440 - 40) == 11, c.shown);
  }
}

TEST(ParetoFigures, PercentsOfTheTotalOrCumulative) {
  const struct {
    bool cumulative;
    std::vector<std::string> texts;
  } cases[] = {
      {false, {"50", "30", "20"}},
      {true, {"50", "80", "100"}},  // 100 widens its field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cumulative);
    RenderBench b;
    b.Bars({50, 30, 20});
    b.chart.TotalEntered = false;
    b.chart.CumulativePercent = c.cumulative;
    b.chart.ShowBarPercent = true;
    b.chart.Decimals = 0;
    ComputeTotal(b.p, 3);
    EXPECT_EQ(b.chart.Total, 100);
    double running = 0;
    for (int i = 1; i <= 3; ++i) {
      const BarFigures f = ComputeBarFigures(b.chart, b.chart.BarValue[i], running);
      EXPECT_EQ(f.percent_text, c.texts[static_cast<std::size_t>(i - 1)]);
      EXPECT_TRUE(f.percent_shown);
    }
  }
}

TEST(ParetoFigures, CValuesPerHundredOrThousandOfTheSample) {
  const struct {
    int sample, base, decimals;
    bool cumulative, show;
    std::string text;
    bool shown;
  } cases[] = {
      {200, 1, 1, false, true, "2.5", true},
      {200, 2, 0, false, true, "25", true},
      {0, 2, 0, false, true, "0", false},      // no sample, no C-value
      {200, 1, 1, true, true, "2.5", false},   // not beside cumulative percents
      {200, 1, 1, false, false, "2.5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RenderBench b;
    b.chart.SampleSize = static_cast<int16_t>(c.sample);
    b.chart.CValueBase = static_cast<uint8_t>(c.base);
    b.chart.Decimals = static_cast<int16_t>(c.decimals);
    b.chart.CumulativePercent = c.cumulative;
    b.chart.ShowCValue = c.show;
    double running = 0;
    const BarFigures f = ComputeBarFigures(b.chart, 5, running);
    EXPECT_EQ(f.c_text, c.text);
    EXPECT_EQ(f.c_shown, c.shown);
  }
}

TEST(ParetoFigures, AnEnteredTotalOfZeroGivesNoPercents) {
  RenderBench b;
  b.Bars({50, 30});
  b.chart.TotalEntered = true;
  b.chart.Total = 0;
  ComputeTotal(b.p, 2);
  EXPECT_EQ(b.chart.Total, 0);
  double running = 0;
  EXPECT_EQ(ComputeBarFigures(b.chart, 50, running).percent_text, "0.0");
}

TEST(ParetoFigures, ThePlainTextJoinsValuePercentAndCValue) {
  BarFigures f;
  f.percent_text = "50";
  f.c_text = "2.5";
  EXPECT_EQ(PlainFiguresText("50", f), "50");
  f.percent_shown = true;
  EXPECT_EQ(PlainFiguresText("50", f), "50 [50%]");
  f.c_shown = true;
  EXPECT_EQ(PlainFiguresText("50", f), "50 [50%] (2.5)");
}

TEST(ParetoFigures, TheTotalLineUnderTheLabelColumn) {
  RenderBench b;
  StandardArea(b);
  b.chart.ParetoTotal = true;
  b.chart.TotalEntered = false;
  b.Bars({50, 30, 20});
  Plot(b);
  // "Total =  100" (the total in a field of 4) ends 5 pixels left of the plot area, on
  // the bottom margin, in the second title's colour.
  const auto alone = TextAlone(Adapter::Vga, 2, FontId::Default, TextDirection::Horizontal, 1, Justify::Left,
                               Justify::Top, 11, 100 - 96 - 5, 440, "Total =  100");
  EXPECT_EQ(Region(b.Screen(), 0, 99, 440, 479), Region(alone, 0, 99, 440, 479));
  EXPECT_GT(b.Count(0, 440, 99, 479, 11), 0);
}

}  // namespace
