// The chart in memory: what a new chart keeps of the last one, the start-up reset, and
// the document as the start-up leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/chart_document.h"
#include "host/run_error.h"
#include "support/temp_folder.h"
#include "shell/start_up.h"
#include "support/scripted_program.h"

namespace {

// One row of the table: a field of the chart, a way to mark it and a way to find the mark again.
// The mark has to differ from the value a new ChartDocument holds, so flags that start out true,
// such as DisplayValues, are marked by storing false.
struct FieldCase {
  const char* name;
  bool kept;  // by ClearChartArea
  std::function<void(ChartDocument&)> set;
  // True while the value stored by set is still there, which is not the same as the field being
  // true: for Saved it returns !c.Saved.
  std::function<bool(const ChartDocument&)> is_set;
};

// The table is built on the first call and then shared by reference. A field without a row here is
// not covered by the ClearChartArea test, so a new field of the document needs a row with its kept
// flag chosen on purpose.
const std::vector<FieldCase>& Fields() {
  // Arrays are marked at a single element, so a row speaks for that element only: BarValue at 80,
  // the last bar, and PieExplode at 15, the last slice.
  static const std::vector<FieldCase> fields = {
      {"BarValue", false, [](ChartDocument& c) { c.BarValue[80] = 5; },
       [](const ChartDocument& c) { return c.BarValue[80] == 5; }},
      {"BarLabel", false, [](ChartDocument& c) { c.BarLabel[1] = "A"; },
       [](const ChartDocument& c) { return c.BarLabel[1] == "A"; }},
      {"BarColor", false, [](ChartDocument& c) { c.BarColor[2] = 9; },
       [](const ChartDocument& c) { return c.BarColor[2] == 9; }},
      {"BarPattern", false, [](ChartDocument& c) { c.BarPattern[3] = 4; },
       [](const ChartDocument& c) { return c.BarPattern[3] == 4; }},
      {"BarExcluded", false, [](ChartDocument& c) { c.BarExcluded[4] = true; },
       [](const ChartDocument& c) { return c.BarExcluded[4]; }},
      {"BarBreakout", false, [](ChartDocument& c) { c.BarBreakout[5] = true; },
       [](const ChartDocument& c) { return c.BarBreakout[5]; }},
      {"BarCount", false, [](ChartDocument& c) { c.BarCount = 6; },
       [](const ChartDocument& c) { return c.BarCount == 6; }},
      {"BreakoutCount", false, [](ChartDocument& c) { c.BreakoutCount = 2; },
       [](const ChartDocument& c) { return c.BreakoutCount == 2; }},
      {"TopTitle", false, [](ChartDocument& c) { c.TopTitle = "T"; },
       [](const ChartDocument& c) { return !c.TopTitle.empty(); }},
      {"SecondTitle", false, [](ChartDocument& c) { c.SecondTitle = "S"; },
       [](const ChartDocument& c) { return !c.SecondTitle.empty(); }},
      {"VerticalTitle", false, [](ChartDocument& c) { c.VerticalTitle = "V"; },
       [](const ChartDocument& c) { return !c.VerticalTitle.empty(); }},
      {"Note4", false, [](ChartDocument& c) { c.Note4 = "N"; },
       [](const ChartDocument& c) { return !c.Note4.empty(); }},
      {"YAxisLabel", false, [](ChartDocument& c) { c.YAxisLabel = "Y"; },
       [](const ChartDocument& c) { return !c.YAxisLabel.empty(); }},
      {"LabelDescription", false, [](ChartDocument& c) { c.LabelDescription = "L"; },
       [](const ChartDocument& c) { return !c.LabelDescription.empty(); }},
      {"PieChart", true, [](ChartDocument& c) { c.PieChart = true; },
       [](const ChartDocument& c) { return c.PieChart; }},
      {"Horizontal", false, [](ChartDocument& c) { c.Horizontal = true; },
       [](const ChartDocument& c) { return c.Horizontal; }},
      {"Pareto", false, [](ChartDocument& c) { c.Pareto = true; },
       [](const ChartDocument& c) { return c.Pareto; }},
      {"ThreeD", false, [](ChartDocument& c) { c.ThreeD = true; },
       [](const ChartDocument& c) { return c.ThreeD; }},
      {"PlotZeros", false, [](ChartDocument& c) { c.PlotZeros = true; },
       [](const ChartDocument& c) { return c.PlotZeros; }},
      {"DisplayValues", true, [](ChartDocument& c) { c.DisplayValues = false; },
       [](const ChartDocument& c) { return !c.DisplayValues; }},
      {"DataBoxes", false, [](ChartDocument& c) { c.DataBoxes = true; },
       [](const ChartDocument& c) { return c.DataBoxes; }},
      {"IncrementLines", false, [](ChartDocument& c) { c.IncrementLines = true; },
       [](const ChartDocument& c) { return c.IncrementLines; }},
      {"ScaleAndBorder", true, [](ChartDocument& c) { c.ScaleAndBorder = false; },
       [](const ChartDocument& c) { return !c.ScaleAndBorder; }},
      {"LeftScaleNumbers", true, [](ChartDocument& c) { c.LeftScaleNumbers = false; },
       [](const ChartDocument& c) { return !c.LeftScaleNumbers; }},
      {"RightScaleNumbers", true, [](ChartDocument& c) { c.RightScaleNumbers = false; },
       [](const ChartDocument& c) { return !c.RightScaleNumbers; }},
      {"ShowBarPercent", false, [](ChartDocument& c) { c.ShowBarPercent = true; },
       [](const ChartDocument& c) { return c.ShowBarPercent; }},
      {"ShowCValue", false, [](ChartDocument& c) { c.ShowCValue = true; },
       [](const ChartDocument& c) { return c.ShowCValue; }},
      {"CValueBase", true, [](ChartDocument& c) { c.CValueBase = 2; },
       [](const ChartDocument& c) { return c.CValueBase == 2; }},
      {"CumulativePercent", false, [](ChartDocument& c) { c.CumulativePercent = true; },
       [](const ChartDocument& c) { return c.CumulativePercent; }},
      {"ParetoTotal", false, [](ChartDocument& c) { c.ParetoTotal = true; },
       [](const ChartDocument& c) { return c.ParetoTotal; }},
      {"ChartDates", true, [](ChartDocument& c) { c.ChartDates = true; },
       [](const ChartDocument& c) { return c.ChartDates; }},
      {"FullPage", true, [](ChartDocument& c) { c.FullPage = true; },
       [](const ChartDocument& c) { return c.FullPage; }},
      {"Upright", true, [](ChartDocument& c) { c.Upright = false; },
       [](const ChartDocument& c) { return !c.Upright; }},
      {"ScreenBackground", true, [](ChartDocument& c) { c.ScreenBackground = 1; },
       [](const ChartDocument& c) { return c.ScreenBackground == 1; }},
      {"BarBackground", true, [](ChartDocument& c) { c.BarBackground = 3; },
       [](const ChartDocument& c) { return c.BarBackground == 3; }},
      {"BarWidth", true, [](ChartDocument& c) { c.BarWidth = 0.7; },
       [](const ChartDocument& c) { return c.BarWidth == 0.7; }},
      {"Decimals", false, [](ChartDocument& c) { c.Decimals = 3; },
       [](const ChartDocument& c) { return c.Decimals == 3; }},
      {"TotalEntered", true, [](ChartDocument& c) { c.TotalEntered = false; },
       [](const ChartDocument& c) { return !c.TotalEntered; }},
      {"Total", false, [](ChartDocument& c) { c.Total = 100; },
       [](const ChartDocument& c) { return c.Total == 100; }},
      {"SampleSize", false, [](ChartDocument& c) { c.SampleSize = 50; },
       [](const ChartDocument& c) { return c.SampleSize == 50; }},
      {"TopTitleColor", false, [](ChartDocument& c) { c.TopTitleColor = 4; },
       [](const ChartDocument& c) { return c.TopTitleColor == 4; }},
      {"VerticalTitleDensity", false, [](ChartDocument& c) { c.VerticalTitleDensity = 3; },
       [](const ChartDocument& c) { return c.VerticalTitleDensity == 3; }},
      {"DataFont", true, [](ChartDocument& c) { c.DataFont = 2; },
       [](const ChartDocument& c) { return c.DataFont == 2; }},
      {"DataFontSize", true, [](ChartDocument& c) { c.DataFontSize = 4; },
       [](const ChartDocument& c) { return c.DataFontSize == 4; }},
      {"ScaleUpper", false, [](ChartDocument& c) { c.ScaleUpper = 9; },
       [](const ChartDocument& c) { return c.ScaleUpper == 9; }},
      {"ScaleLower", false, [](ChartDocument& c) { c.ScaleLower = -9; },
       [](const ChartDocument& c) { return c.ScaleLower == -9; }},
      {"ScaleIncrement", true, [](ChartDocument& c) { c.ScaleIncrement = 2; },
       [](const ChartDocument& c) { return c.ScaleIncrement == 2; }},
      {"Scale2Upper", false, [](ChartDocument& c) { c.Scale2Upper = 9; },
       [](const ChartDocument& c) { return c.Scale2Upper == 9; }},
      {"Scale2Increment", true, [](ChartDocument& c) { c.Scale2Increment = 3; },
       [](const ChartDocument& c) { return c.Scale2Increment == 3; }},
      {"BottomMargin", false, [](ChartDocument& c) { c.BottomMargin = 400; },
       [](const ChartDocument& c) { return c.BottomMargin == 400; }},
      {"FilenameStamp", true, [](ChartDocument& c) { c.FilenameStamp = true; },
       [](const ChartDocument& c) { return c.FilenameStamp; }},
      {"FilenameStampY", false, [](ChartDocument& c) { c.FilenameStampY = 470; },
       [](const ChartDocument& c) { return c.FilenameStampY == 470; }},
      {"PieExplode", true, [](ChartDocument& c) { c.PieExplode[15] = true; },
       [](const ChartDocument& c) { return c.PieExplode[15]; }},
      {"FileName", false, [](ChartDocument& c) { c.FileName = "A.BAR"; },
       [](const ChartDocument& c) { return !c.FileName.empty(); }},
      {"Saved", true, [](ChartDocument& c) { c.Saved = false; },
       [](const ChartDocument& c) { return !c.Saved; }},
      {"MergeMode", true, [](ChartDocument& c) { c.MergeMode = true; },
       [](const ChartDocument& c) { return c.MergeMode; }},
      {"MergeValue", false, [](ChartDocument& c) { c.MergeValue[7] = 1; },
       [](const ChartDocument& c) { return c.MergeValue[7] == 1; }},
      {"MergeLabel", false, [](ChartDocument& c) { c.MergeLabel[7] = "M"; },
       [](const ChartDocument& c) { return !c.MergeLabel[7].empty(); }},
  };
  return fields;
}

TEST(ChartDocument, ClearChartAreaKeepsWhatANewChartInherits) {
  for (const FieldCase& f : Fields()) {
    SCOPED_TRACE(f.name);
    // A new chart for each row keeps the mark of one field from showing up in the check of
    // another.
    ChartDocument chart;
    // Guards the row itself: if the mark were already the default, finding it after the clear
    // would not show that the field was kept. ASSERT leaves the whole test at the first such row.
    ASSERT_FALSE(f.is_set(chart));
    f.set(chart);
    ClearChartArea(chart);
    // For a field that is not kept this proves only that the mark is gone, not which value took
    // its place: Decimals marked with 3 passes with anything but 3 afterwards.
    EXPECT_EQ(f.is_set(chart), f.kept);
  }
}

// The state straight from the constructor, before ResetDocument or StartUp has run. Code that uses
// a chart this early sees zeros where the later tests expect real settings.
TEST(ChartDocument, ProgramLoadHoldsTheKeptDefaultsAndZeroElsewhere) {
  const ChartDocument c;
  // The flags are joined into one condition, so a failure here does not tell which of them is
  // wrong.
  EXPECT_TRUE(c.DisplayValues && c.ScaleAndBorder && c.LeftScaleNumbers && c.RightScaleNumbers);
  EXPECT_TRUE(c.Upright && c.TotalEntered && c.Saved);
  EXPECT_FALSE(c.PieChart || c.ChartDates || c.FullPage || c.FilenameStamp || c.MergeMode);
  EXPECT_EQ(c.CValueBase, 1);
  EXPECT_EQ(c.BarWidth, 0.9);
  EXPECT_EQ(c.DataFont, 0);
  EXPECT_EQ(c.DataFontSize, 1);
  // Not kept: zero until the start-up reset.
  EXPECT_EQ(c.Decimals, 0);
  // The same fields change in stages: BarColor[1] is 0 here and 7 after ResetDocument, while
  // TopTitleColor goes from 0 to 11 in ResetDocument and ends at 15 after StartUp.
  EXPECT_EQ(c.BarColor[1], 0);
  EXPECT_EQ(c.TopTitleColor, 0);
  EXPECT_EQ(c.TopTitleSize, 0);
}

// ResetDocument and ClearChartArea cover different fields. This one clears PieExplode, which
// ClearChartArea keeps, and leaves TopTitle, LabelDescription and Horizontal alone, which
// ClearChartArea clears. Neither can stand in for the other.
TEST(ChartDocument, ResetDocumentSetsBarsSlicesFontsAndNotesOnly) {
  ChartDocument c;
  // These three must survive the reset, and the three after them must be undone by it.
  c.TopTitle = "Top";
  c.LabelDescription = "Region";
  c.Horizontal = true;
  c.PieExplode[3] = true;
  // The last bar is the one marked, so a reset loop that stopped at 79 would leave its label and
  // its excluded flag behind.
  c.BarLabel[80] = "Last";
  c.BarExcluded[80] = true;
  ResetDocument(c);
  EXPECT_EQ(c.Decimals, 1);
  // First, middle and last bar stand for the whole table, whose numbers start at 1.
  for (int i : {1, 40, 80}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.BarValue[i], 0);
    EXPECT_EQ(c.BarColor[i], 7);
    EXPECT_EQ(c.BarPattern[i], 10);
    // A reset label is one space and not an empty string, so empty() is false for a bar that has
    // no label of its own. YAxisLabel and the notes follow the same rule.
    EXPECT_EQ(c.BarLabel[i], " ");
    EXPECT_FALSE(c.BarExcluded[i]);
  }
  EXPECT_FALSE(c.PieExplode[3]);
  EXPECT_EQ(c.YAxisLabel, " ");
  EXPECT_EQ(c.Note1, " ");
  EXPECT_EQ(c.Note4, " ");
  // The title fonts, with the colours of the font reset (the start-up sets its own after).
  EXPECT_EQ(c.TopTitleFont, 2);
  EXPECT_EQ(c.TopTitleSize, 8);
  EXPECT_EQ(c.SecondTitleSize, 6);
  EXPECT_EQ(c.VerticalTitleSize, 6);
  EXPECT_EQ(c.VerticalTitleDensity, 1);
  // Calling ResetDocument alone leaves the titles in 11, 15 and 14, not in the colours seen after
  // StartUp.
  EXPECT_EQ(c.TopTitleColor, 11);
  EXPECT_EQ(c.SecondTitleColor, 15);
  EXPECT_EQ(c.VerticalTitleColor, 14);
  // Left alone.
  EXPECT_EQ(c.TopTitle, "Top");
  EXPECT_EQ(c.LabelDescription, "Region");
  EXPECT_TRUE(c.Horizontal);
}

// Bars are numbered 1 to 80, so a loop written from 0 throws on its first access instead of
// touching a neighbouring value.
TEST(ChartDocument, BarNumbersOutsideTheTableAreRunErrors) {
  ChartDocument c;
  for (int n : {0, 81, -1}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(c.BarValue[n] = 1, RunError);
  }
  // 15 and 16 are tested as a pair to pin the upper limit exactly: the last slice is accepted and
  // the next number throws.
  EXPECT_THROW(c.PieExplode[16] = true, RunError);
  EXPECT_NO_THROW(c.PieExplode[15] = true);
}

TEST(ChartDocument, AfterStartUp) {
  TempFolder folder;
  // The file is put in place before the Harness is made on the same folder, so it is already there
  // when StartUp runs.
  folder.Put("chrtmode.dat", std::string(181, '\0'));
  Harness h("", folder.path());
  // Marked before StartUp so that the check further down shows a reset took place, and not merely
  // a field that was never touched.
  h.p.chart.PieExplode[2] = true;
  StartUp(h.p);
  // A reference to the program's own chart, so the checks read what StartUp left there and not a
  // copy.
  const ChartDocument& c = h.p.chart;
  EXPECT_EQ(c.BarCount, 0);
  EXPECT_EQ(c.BarLabel[1], " ");
  EXPECT_EQ(c.BarColor[80], 7);
  EXPECT_EQ(c.BarPattern[80], 10);
  EXPECT_EQ(c.Decimals, 1);
  EXPECT_TRUE(c.Saved);
  // The file name is truly empty, unlike the labels, which hold a space.
  EXPECT_TRUE(c.FileName.empty());
  EXPECT_FALSE(c.PieExplode[2]);
  // ResetDocument gives 11, 15 and 14 for these, so StartUp has to set its own colours after the
  // reset. In the opposite order the reset would overwrite them.
  EXPECT_EQ(c.TopTitleColor, 15);
  EXPECT_EQ(c.SecondTitleColor, 11);
  EXPECT_EQ(c.VerticalTitleColor, 15);
  // Compares the two modes with each other, not with a fixed number, so the test does not depend
  // on which mode was chosen.
  EXPECT_EQ(h.p.render.GraphMode, h.p.render.VideoMode);
  // StartUp has to hand over with the screen in text mode, whatever it did with graphics on the
  // way.
  EXPECT_FALSE(h.graph.InGraphics());
  EXPECT_TRUE(h.console.DirectVideo());
}

}  // namespace
