// Deleting and inserting bars, and the exploded pie slices.
#include "editing/bar_table.h"

#include <gtest/gtest.h>

#include "editing_harness.h"

namespace {

// Checks how deleting and inserting shift the parallel arrays that hold the bars, and how pie
// slices are pulled out. Bars are numbered from 1 and the table has MaxBars slots, of which the
// first BarCount are in use. FiveBars gives every bar a colour and pattern equal to its number, so
// a test can tell where a value came from after a move. Key scripts then drive DeleteBar,
// InsertBar or ExplodePieSlices, and the tests follow which fields travel with a bar and which
// stay with the position.
void FiveBars(EditingHarness& t) {
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
  ChartDocument& c = t.p.chart;
  for (int i = 1; i <= 6; ++i) {
    // The sixth slot, just behind the chart, is filled too, since a deletion pulls it into place
    // 5.
    c.BarColor[i] = static_cast<int16_t>(i);
    c.BarPattern[i] = static_cast<int16_t>(i);
  }
  c.BarValue[6] = 0;
  c.BarLabel[6] = " ";
}

TEST(DeleteBar, LaterBarsMoveUpAndThePositionMarksStay) {
  EditingHarness t("x2<Enter>x");
  FiveBars(t);
  ChartDocument& c = t.p.chart;
  // All three marks start on bar 3, so deleting bar 2 separates the one that moves to place 2 from
  // the two that stay.
  c.BarExcluded[3] = true;
  c.PieExplode[3] = true;
  c.BarBreakout[3] = true;
  ASSERT_TRUE(t.Run([&] { DeleteBar(t.p); }));
  EXPECT_EQ(c.BarCount, 4);
  // The fifth entry is the blank label of slot 6, moved up with the rest.
  const char* labels[] = {"A", "C", "D", "E", " "};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.BarLabel[i], labels[i - 1]);
  }
  EXPECT_EQ(c.BarColor[2], 3);
  EXPECT_EQ(c.BarPattern[4], 5);
  EXPECT_EQ(c.BarColor[5], 6);  // the slot after the chart fills the freed place
  EXPECT_TRUE(c.BarBreakout[2]);  // moves with its bar
  EXPECT_FALSE(c.BarBreakout[3]);
  EXPECT_TRUE(c.BarExcluded[3]);  // stays with the position
  EXPECT_FALSE(c.BarExcluded[2]);
  EXPECT_TRUE(c.PieExplode[3]);
  EXPECT_TRUE(t.Showed("Bar 2 Label B Deleted. Press any key..."));
  EXPECT_FALSE(c.Saved);
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(DeleteBar, TheOnlyBarLeavesNone) {
  EditingHarness t("x1<Enter>x");
  t.MakeChart({{7, "ONLY"}});
  ASSERT_TRUE(t.Run([&] { DeleteBar(t.p); }));
  EXPECT_EQ(t.p.chart.BarCount, 0);
}

TEST(DeleteBar, ANumberOutsideTheBarsBeepsAndChangesNothing) {
  // The numbers lie just above the five bars, at zero and below zero. None is asked again: a
  // single beep ends the dialog, and the chart still counts as saved.
  for (const char* keys : {"x6<Enter>", "x0<Enter>", "x-1<Enter>"}) {
    SCOPED_TRACE(keys);
    EditingHarness t(keys);
    FiveBars(t);
    ASSERT_TRUE(t.Run([&] { DeleteBar(t.p); }));
    EXPECT_EQ(t.ErrorBeeps(), 1);
    EXPECT_EQ(t.p.chart.BarCount, 5);
    EXPECT_TRUE(t.p.chart.Saved);
    EXPECT_EQ(t.p.dialogs.windows.depth, 0);
  }
}

TEST(DeleteBar, OnAFullTableTheLastSlotStaysAsItWas) {
  EditingHarness t("xxx" "1<Enter>x");  // three pages of listing
  ChartDocument& c = t.p.chart;
  for (int i = 1; i <= MaxBars; ++i) c.BarValue[i] = i;
  c.BarCount = MaxBars;
  ASSERT_TRUE(t.Run([&] { DeleteBar(t.p); }));
  EXPECT_EQ(c.BarCount, 79);
  EXPECT_EQ(c.BarValue[79], 80);
  // No slot lies behind the last one, so nothing moves into it and 80 now stands in both 79 and
  // 80.
  EXPECT_EQ(c.BarValue[80], 80);
}

TEST(InsertBar, AfterTheLastBarACopyOfItIsEdited) {
  // Value kept, a new label, colour kept, pattern 0 refused, then 4.
  EditingHarness t("x5<Enter>" "<Enter>" "NEW<Enter>" "<Enter>" "0<Enter>4<Enter>" "x");
  FiveBars(t);
  ChartDocument& c = t.p.chart;
  // The dialog has no question for the breakout mark, so finding it on bar 6 shows that the new
  // bar began as a copy of bar 5.
  c.BarBreakout[5] = true;
  ASSERT_TRUE(t.Run([&] { InsertBar(t.p); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_EQ(c.BarCount, 6);
  EXPECT_EQ(c.BarValue[6], 5);
  EXPECT_EQ(c.BarLabel[6], "NEW");
  EXPECT_EQ(c.BarColor[6], 5);
  EXPECT_EQ(c.BarPattern[6], 4);
  EXPECT_TRUE(c.BarBreakout[6]);
  EXPECT_EQ(t.ErrorBeeps(), 1);
  EXPECT_TRUE(t.Showed("Bar 6 Label NEW Inserted. Press any key..."));
  EXPECT_FALSE(c.Saved);
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(InsertBar, TheBarsBehindMoveDownAndExclusionMarksStay) {
  // The new bar goes in behind bar 1 with value 9, label Z and colour 2; pattern 11 is refused and
  // 7 taken.
  EditingHarness t("x1<Enter>" "9<Enter>" "Z<Enter>" "2<Enter>" "11<Enter>7<Enter>" "x");
  FiveBars(t);
  ChartDocument& c = t.p.chart;
  c.BarExcluded[2] = true;
  ASSERT_TRUE(t.Run([&] { InsertBar(t.p); }));
  const char* labels[] = {"A", "Z", "B", "C", "D", "E"};
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.BarLabel[i], labels[i - 1]);
  }
  EXPECT_EQ(c.BarValue[2], 9);
  EXPECT_EQ(c.BarColor[2], 2);
  EXPECT_EQ(c.BarPattern[2], 7);
  // Colour 2 here belongs to the old bar 2, now in place 3. The exclusion mark did not follow it
  // and so falls on the new bar.
  EXPECT_EQ(c.BarColor[3], 2);
  EXPECT_TRUE(c.BarExcluded[2]);
  EXPECT_FALSE(c.BarExcluded[3]);
}

TEST(InsertBar, ANumberOutsideTheBarsBeepsAndChangesNothing) {
  EditingHarness t("x0<Enter>");
  FiveBars(t);
  ASSERT_TRUE(t.Run([&] { InsertBar(t.p); }));
  EXPECT_EQ(t.ErrorBeeps(), 1);
  EXPECT_EQ(t.p.chart.BarCount, 5);
  EXPECT_TRUE(t.p.chart.Saved);
}

TEST(InsertBar, AFullTableIsRefused) {
  // With no keys in the script, the refusal has to come before the listing and before any
  // question.
  EditingHarness t;
  ChartDocument& c = t.p.chart;
  for (int i = 1; i <= MaxBars; ++i) c.BarValue[i] = i;
  c.BarCount = MaxBars;
  c.Saved = true;
  ASSERT_TRUE(t.Run([&] { InsertBar(t.p); }));
  EXPECT_EQ(t.ErrorBeeps(), 1);
  EXPECT_EQ(c.BarCount, MaxBars);
  EXPECT_EQ(c.BarValue[80], 80);
  EXPECT_TRUE(c.Saved);
}

TEST(ExplodePieSlices, ABarChartOnlyGetsTheListing) {
  // One key for the listing is all there is; a question about slices would leave the dialog
  // waiting.
  EditingHarness t("x");
  FiveBars(t);
  ASSERT_TRUE(t.Run([&] { ExplodePieSlices(t.p); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_FALSE(t.Showed("Explode a pie slice?"));
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(ExplodePieSlices, SlicesOneToFifteenToggleAndOthersAreAskedAgain) {
  // 16 and 0 each beep and are asked again, then 3 is pulled out, 15 is pulled out, and the second
  // 3 pushes that slice back. 15 is accepted with five bars in the chart, since the check uses the
  // fixed range and not the bar count shown in the prompt.
  EditingHarness t("xY" "16<Enter>0<Enter>3<Enter>" "Y" "15<Enter>" "Y" "3<Enter>" "N");
  FiveBars(t);
  t.p.chart.PieChart = true;
  ASSERT_TRUE(t.Run([&] { ExplodePieSlices(t.p); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_EQ(t.ErrorBeeps(), 2);
  EXPECT_FALSE(t.p.chart.PieExplode[3]);
  EXPECT_TRUE(t.p.chart.PieExplode[15]);
  EXPECT_TRUE(t.Showed("Number to explode? (1..5): "));
}

}  // namespace
