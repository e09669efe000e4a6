// Any chart a file can hold must plot: margins, scale, fonts, sizes, colours, patterns
// and counts far outside what the dialogs allow give a picture or the program's own
// run-time error, never a crash or an access outside the screen or the tables (the
// sanitizer build watches the accesses).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/layout.h"
#include "render/plot_chart.h"
#include "render/render_fixture.h"
#include "support/sample_charts.h"

namespace {

// A way to spoil a chart: change runs on a document EveryOptionChart has already filled, so an
// entry sets just the fields it is about and the rest keep the sample's values. name identifies
// the entry in the trace of a failure.
struct BadChart {
  const char* name;
  std::function<void(ChartDocument&)> change;
};

// Two tests below walk this table, and both give each entry a new bench, so the changes of one
// entry never reach the next. The first entry changes nothing: if it fails as well, the cause is
// not in the odd values. A new case needs only a row here to be tried on both the plot and the
// layout reset.
const BadChart bad_charts[] = {
    {"ordinary", [](ChartDocument&) {}},
    {"margins at the ends of their range",
     [](ChartDocument& c) { c.LeftMargin = 32767, c.RightMargin = -32768, c.TopMargin = 32767, c.BottomMargin = -32768; }},
    {"margins reversed", [](ChartDocument& c) { c.LeftMargin = 600, c.RightMargin = 20, c.TopMargin = 450, c.BottomMargin = 10; }},
    {"margins all zero", [](ChartDocument& c) { c.LeftMargin = c.RightMargin = c.TopMargin = c.BottomMargin = 0; }},
    {"huge scale", [](ChartDocument& c) { c.ScaleUpper = 1e38, c.ScaleLower = -1e38, c.ScaleIncrement = 1e-30; }},
    {"tiny increment", [](ChartDocument& c) { c.ScaleIncrement = 1e-9; }},
    {"equal limits", [](ChartDocument& c) { c.ScaleUpper = c.ScaleLower = 5, c.ScaleIncrement = 0; }},
    {"negative increment", [](ChartDocument& c) { c.ScaleIncrement = -3; }},
    {"huge values", [](ChartDocument& c) { c.BarValue[1] = 1.7e38, c.BarValue[2] = -1.7e38; }},
    {"values far outside the scale", [](ChartDocument& c) { c.BarValue[3] = 1e9, c.BarValue[4] = -1e9; }},
    {"no bars", [](ChartDocument& c) { c.BarCount = 0; }},
    {"negative count", [](ChartDocument& c) { c.BarCount = -7; }},
    {"more bars than the table", [](ChartDocument& c) { c.BarCount = 32767; }},
    {"a full table", [](ChartDocument& c) {
       // The entry above raises the count alone; this one also gives slots 1 to 80 a value and a
       // colour. Bars count from 1. The colours run through 0 to 15: bar 15 gets 15, bar 16 gets
       // 0, bar 17 gets 1.
       c.BarCount = 80;
       for (int i = 1; i <= 80; ++i) c.BarValue[i] = i, c.BarColor[i] = static_cast<int16_t>(i % 16);
     }},
    {"fonts out of range", [](ChartDocument& c) {
       // Every font is changed together with its own size, and the sizes lie on different sides:
       // 32767 for the data and the top title, -5 for the second title, 0 for the vertical one.
       c.DataFont = 99, c.DataFontSize = 32767, c.TopTitleFont = -1, c.TopTitleSize = 32767;
       c.SecondTitleFont = 32767, c.SecondTitleSize = -5, c.VerticalTitleFont = 12, c.VerticalTitleSize = 0;
     }},
    {"negative data size", [](ChartDocument& c) { c.DataFontSize = -32768, c.DataFont = 2; }},
    {"densities out of range",
     [](ChartDocument& c) { c.TopTitleDensity = 32767, c.SecondTitleDensity = -32768, c.VerticalTitleDensity = 999; }},
    {"colours and patterns out of range", [](ChartDocument& c) {
       // Bars 1 and 2 get a bad colour and a bad pattern together, while bar 3 gets the largest
       // colour with the pattern of the sample chart.
       c.BarColor[1] = -1, c.BarColor[2] = 99, c.BarColor[3] = 32767, c.BarPattern[1] = -1, c.BarPattern[2] = 99;
       c.ScreenBackground = 99, c.BarBackground = -5, c.TopTitleColor = 300, c.SecondTitleColor = -9;
       c.VerticalTitleColor = 1000;
     }},
    {"bar widths", [](ChartDocument& c) { c.BarWidth = 1e30, c.BarValue[5] = 0; }},
    {"no bar width", [](ChartDocument& c) { c.BarWidth = 0; }},
    {"negative bar width", [](ChartDocument& c) { c.BarWidth = -2; }},
    {"decimals", [](ChartDocument& c) { c.Decimals = 32767; }},
    {"negative decimals", [](ChartDocument& c) { c.Decimals = -32768; }},
    {"stamp far away", [](ChartDocument& c) { c.FilenameStampX = -32768, c.FilenameStampY = 32767; }},
    {"statistics", [](ChartDocument& c) {
       c.SampleSize = -1, c.CValueBase = 255, c.TotalEntered = true, c.Total = -1e38, c.CumulativePercent = true;
     }},
    {"tiny total", [](ChartDocument& c) { c.TotalEntered = true, c.Total = 1e-38; }},
    {"three d", [](ChartDocument& c) { c.ThreeD = true; }},
    {"three d, margins tight", [](ChartDocument& c) { c.ThreeD = true, c.TopMargin = 399, c.BarBackground = 3; }},
    {"pie with negatives", [](ChartDocument& c) {
       // A slice of -40 stands beside one of 5, and the explode flags 1 to 15 are set whatever the
       // number of bars.
       c.PieChart = true, c.BarValue[1] = -40, c.BarValue[2] = 5;
       for (int s = 1; s <= 15; ++s) c.PieExplode[s] = true;
     }},
    {"pie of huge values", [](ChartDocument& c) { c.PieChart = true, c.BarValue[1] = 1e38, c.BarValue[2] = 1e38; }},
    {"pie with a flat plot area", [](ChartDocument& c) { c.PieChart = true, c.TopMargin = c.BottomMargin = 100; }},
    {"full page", [](ChartDocument& c) { c.FullPage = true; }},
    {"full page of one bar", [](ChartDocument& c) { c.FullPage = true, c.BarCount = 1; }},
    {"full page of two bars", [](ChartDocument& c) { c.FullPage = true, c.BarCount = 2; }},
    {"long labels", [](ChartDocument& c) {
       // 0xDB is 219, more than the 127 a signed char can hold, hence the explicit cast.
       for (int i = 1; i <= 6; ++i) c.BarLabel[i] = std::string(40, static_cast<char>(0xDB));
     }},
};

// A mode number means something only together with its adapter: 0 stands in three rows of the list
// below, for three different adapters.
struct Screen {
  Adapter adapter;
  int mode;
};

// Each entry is plotted eight times, on four screens and in two directions. A plot passes if it
// returns or throws a RunError with one of the three arithmetic codes; another code fails the
// check, and an exception of another type leaves the handler and fails the test.
TEST(BadCharts, EveryLoadedChartPlots) {
  const Screen screens[] = {{Adapter::Vga, 2}, {Adapter::Cga, 0}, {Adapter::Herc, 0}, {Adapter::Ega, 0}};
  for (const Screen& screen : screens) {
    for (const BadChart& bad : bad_charts) {
      for (bool horizontal : {false, true}) {
        SCOPED_TRACE(testing::Message() << bad.name << (horizontal ? ", horizontal" : ", vertical") << " in mode "
                                        << screen.mode << " of " << AdapterName(screen.adapter));
        // Made anew for every plot, so that a chart which stopped half way with an error leaves
        // nothing behind for the next one.
        RenderBench b(screen.adapter, screen.mode);
        EveryOptionChart(b.chart);
        bad.change(b.chart);
        // Set after the sample and the change, so that the loop alone decides the direction.
        b.chart.Horizontal = horizontal;
        try {
          // The count goes in as the entry left it, so 0, -7 and 32767 arrive as an argument as
          // well as in the document.
          PlotChart(b.p, "C:\\CHARTS\\BAD.BAR", b.chart.BarCount, true);
        } catch (const RunError& error) {
          // The program's own report: the error screen shows it and the menu comes back.
          EXPECT_TRUE(error.code == ErrorCode::DivisionByZero || error.code == ErrorCode::FloatingOverflow ||
                      error.code == ErrorCode::InvalidFloatingOperation)
              << error.code;
        }
      }
    }
  }
}

// Unlike the plots above, both directions share one bench: the horizontal reset starts from what
// the vertical one left, even where that one ended in an error.
TEST(BadCharts, TheLayoutResetCopesToo) {
  for (const BadChart& bad : bad_charts) {
    SCOPED_TRACE(bad.name);
    RenderBench b;
    EveryOptionChart(b.chart);
    bad.change(b.chart);
    for (bool horizontal : {false, true}) {
      b.chart.Horizontal = horizontal;
      try {
        ResetLayout(b.p, true, b.chart.BarCount);
        // 32767 is the largest signed 16-bit number. An increment of 1e-9 taken as it stands would
        // put a thousand million lines in a range of 1, so the reset or the count has to hold the
        // number down. The check is skipped when the reset throws.
        EXPECT_LE(ScaleLineCount(b.p), 32767);
      } catch (const RunError& error) {
        // The same three codes as for a plot; the loop then goes on with the other direction.
        EXPECT_TRUE(error.code == ErrorCode::DivisionByZero || error.code == ErrorCode::FloatingOverflow ||
                    error.code == ErrorCode::InvalidFloatingOperation)
            << error.code;
      }
    }
  }
}

// The charts whose values the dialogs allow plot without any error.
TEST(BadCharts, OrdinaryChartsPlotWithoutErrors) {
  // Eight combinations, among them a pie with ThreeD and Horizontal set too.
  for (bool horizontal : {false, true})
    for (bool three_d : {false, true})
      for (bool pie : {false, true}) {
        RenderBench b;
        EveryOptionChart(b.chart);
        // The three flags are written after the sample chart is set up, so its own choices for
        // them do not count.
        b.chart.Horizontal = horizontal;
        b.chart.ThreeD = three_d;
        b.chart.PieChart = pie;
        EXPECT_NO_THROW(PlotChart(b.p, "A.BAR", 6, true));
      }
}

}  // namespace
