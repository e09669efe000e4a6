// Data entry: the chart-type list, the defaults of a new chart, the title fields, the
// key rules of the grid, the finish and the breakout file.
#include "editing/data_entry.h"

#include <gtest/gtest.h>

#include "document/chart_file.h"
#include "editing_harness.h"

namespace {

std::string ChooseType(int item) { return Repeat("<Down>", item - 1) + "<Enter>"; }

// The grid window's first row on the screen, and its first column, for a vertical chart.
constexpr int GridTopRow = 7;
constexpr int VerticalGridLeft = 22;

TEST(DataEntry, ChartTypeSetsTheFourTypeFlags) {
  const struct {
    int item;
    bool horizontal, pareto, three_d, pie;
  } cases[] = {
      {1, true, false, false, false}, {2, true, true, false, false},  {3, false, false, false, false},
      {4, false, true, false, false}, {5, false, false, true, false},  {6, false, true, true, false},
      {7, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EditingHarness t(ChooseType(c.item) + "<Esc>");
    // Flags left over from an earlier chart must not survive the choice.
    t.p.chart.Horizontal = t.p.chart.Pareto = t.p.chart.ThreeD = t.p.chart.PieChart = true;
    EXPECT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
    EXPECT_EQ(t.p.chart.Horizontal, c.horizontal);
    EXPECT_EQ(t.p.chart.Pareto, c.pareto);
    EXPECT_EQ(t.p.chart.ThreeD, c.three_d);
    EXPECT_EQ(t.p.chart.PieChart, c.pie);
  }
}

TEST(DataEntry, ExitOrEscInTheTypeListChangesNothingButMarksUnsaved) {
  for (const std::string& keys : {ChooseType(8), std::string("<Esc>")}) {
    SCOPED_TRACE(keys);
    EditingHarness t(keys);
    t.MakeChart({{4, "KEEP"}});
    t.p.chart.TopTitle = "OLD";
    EXPECT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
    EXPECT_EQ(t.p.chart.BarCount, 1);
    EXPECT_EQ(t.p.chart.BarLabel[1], "KEEP");
    EXPECT_EQ(t.p.chart.TopTitle, "OLD");
    EXPECT_FALSE(t.p.chart.Saved);
  }
}

TEST(DataEntry, PieOfThreeBarsGetsPatternsInTurnAndTheLayout) {
  EditingHarness t(ChooseType(7) + "SALES<Enter>1991<Enter>" +
                   "1<Enter>EAST<Enter>2<Enter>WEST<Enter>3.5<Enter>NORTH<Enter><Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  const ChartDocument& c = t.p.chart;
  EXPECT_EQ(c.BarCount, 3);
  EXPECT_TRUE(c.PieChart);
  EXPECT_EQ(c.TopTitle, "SALES");
  EXPECT_EQ(c.SecondTitle, "1991");
  const double values[] = {1, 2, 3.5};
  const char* labels[] = {"EAST", "WEST", "NORTH"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(c.BarValue[i], values[i - 1]);
    EXPECT_EQ(c.BarLabel[i], labels[i - 1]);
  }
  for (int i = 1; i <= MaxBars; ++i) {
    EXPECT_EQ(c.BarColor[i], 7);
    EXPECT_EQ(c.BarPattern[i], (i - 1) % 7 + 1) << i;
  }
  EXPECT_FALSE(c.Saved);
  EXPECT_EQ(c.BarWidth, 1.0);
  EXPECT_EQ(c.Note1, " ");
  // The layout reset ran: pie margins and the automatic scale.
  EXPECT_EQ(c.TopMargin, 50);
  EXPECT_EQ(c.ScaleUpper, 3.5 * 1.5);
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
  EXPECT_EQ(t.p.console.CursorStartLine(), 7);  // normal cursor again
}

TEST(DataEntry, NewChartDefaultsReplaceTheOldChartsSettings) {
  EditingHarness t(ChooseType(3) + "<Enter><Enter>5<Enter>A<Enter><Esc>");
  ChartDocument& c = t.p.chart;
  c.FullPage = c.IncrementLines = c.DataBoxes = c.ShowBarPercent = c.ChartDates = true;
  c.LeftScaleNumbers = false;
  c.ScreenBackground = c.BarBackground = 3;
  c.DisplayValues = false;
  c.Decimals = 2;
  c.DataFont = 2;
  c.DataFontSize = 4;
  c.FileName = "C:\\OLD.BAR";
  c.LabelDescription = "OLD";
  c.SampleSize = 9;
  c.BarLabel[40] = "STALE";
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_FALSE(c.FullPage || c.IncrementLines || c.DataBoxes || c.ShowBarPercent || c.ChartDates);
  EXPECT_TRUE(c.LeftScaleNumbers && c.RightScaleNumbers && c.DisplayValues);
  EXPECT_EQ(c.ScreenBackground, 0);
  EXPECT_EQ(c.BarBackground, 0);
  EXPECT_EQ(c.Decimals, 1);
  EXPECT_EQ(c.DataFont, 0);
  EXPECT_EQ(c.DataFontSize, 1);
  EXPECT_EQ(c.FileName, "");
  EXPECT_EQ(c.LabelDescription, "");
  EXPECT_EQ(c.SampleSize, 0);
  EXPECT_EQ(c.BarLabel[40], " ");
  EXPECT_EQ(c.TopTitle, " ");  // a title left as offered is one blank
  EXPECT_EQ(c.TopTitleColor, 15);
  EXPECT_EQ(c.SecondTitleColor, 11);
  EXPECT_EQ(c.VerticalTitleColor, 15);
}

TEST(DataEntry, TheEntryScreenAsTheUserSeesIt) {
  // Screen columns and rows from 1; the entry window's inside starts at column 2, row 2.
  // The grid window is opened over the mode lines: a horizontal chart's grid, from column
  // 14, hides what stands to its right.
  const struct {
    int item;
    const char *mode_line, *type_line, *three_d_line;
    int grid_left;  // the grid window's frame column
  } types[] = {
      {5, "CREATE MODE:", "VERTICAL CHART", "3D", 21},
      {3, "CREATE MODE:", "VERTICAL CHART", "  ", 21},
      {7, "CREATE MODE:", "PIE CHART", "  ", 21},
      {2, "CREATE MODE", "HORIZONTAL ", "  ", 14},
  };
  for (const auto& type : types) {
    SCOPED_TRACE(type.item);
    EditingHarness t(ChooseType(type.item) + "NORTH<Enter>1991<Enter>");
    EXPECT_FALSE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));  // waits at the first value
    const auto rows = t.Screen();
    const uint8_t three_d_attr = type.three_d_line[0] == '3' ? 0x74 : 0x1F;
    const struct {
      int col, row;
      std::string text;
      uint8_t attr;  // of the first and of the last character
    } cells[] = {
        {6, 2, "TOP TITLE :    ", 0x1F},
        {6, 3, "SECOND TITLE : ", 0x1F},
        {21, 2, "NORTH" + std::string(45, ' '), 0x74},
        {21, 3, "1991" + std::string(46, ' '), 0x74},
        {21, 4, "  Press ESC for blank entry to exit. F2 to merge. ", 0x2F},
        {21, 5, "  Values     Labels" + std::string(20, ' '), 0x4F},
        {3, 6, type.mode_line, 0x74},
        {3, 7, type.type_line, 0x74},
        {3, 8, type.three_d_line, three_d_attr},
    };
    for (const auto& cell : cells) {
      SCOPED_TRACE(cell.text);
      EXPECT_EQ(rows[cell.row - 1].substr(cell.col - 1, cell.text.size()), cell.text);
      EXPECT_EQ(t.AttrAt(cell.col, cell.row), cell.attr);
      EXPECT_EQ(t.AttrAt(cell.col + static_cast<int>(cell.text.size()) - 1, cell.row), cell.attr);
    }
    EXPECT_EQ(rows[5][static_cast<std::size_t>(type.grid_left - 1)], '\xD5');  // the grid's top left corner
  }
}

TEST(DataEntry, FullPageFollowsTheBarCountOfAHorizontalChart) {
  for (const int bars : {15, 16}) {
    SCOPED_TRACE(bars);
    EditingHarness t(ChooseType(1) + "<Enter><Enter>" + Repeat("1<Down>", bars) + "<Esc>");
    ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
    EXPECT_EQ(t.p.chart.BarCount, bars);
    EXPECT_EQ(t.p.chart.FullPage, bars > 15);
  }
}

TEST(DataEntry, EightyRowsTypedGiveSeventyNineBars) {
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + Repeat("2<Down>", 80));
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.BarCount, 79);
  EXPECT_EQ(t.p.chart.BarValue[80], 2);
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
}

TEST(DataEntry, DownSkipsTheLabelAndLeftGoesBackToTheValue) {
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + "5<Down>" + "7<Enter>L<Left>8<Enter>M<Enter><Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  const ChartDocument& c = t.p.chart;
  EXPECT_EQ(c.BarCount, 2);
  EXPECT_EQ(c.BarValue[1], 5);
  EXPECT_EQ(c.BarLabel[1], " ");
  EXPECT_EQ(c.BarValue[2], 8);
  EXPECT_EQ(c.BarLabel[2], "M");
}

TEST(DataEntry, LeftBackToTheValueOnTheBottomRowShowsTheRowEmpty) {
  // The bar before is left with Down; this bar gets a value and a label, then Left.
  const struct {
    int bar;
    const char* label_cell;
  } cases[] = {
      {17, "LBL"},  // row 17: the row is drawn as it is
      {18, "   "},  // the bottom row: its number and blanks, as for a new bottom row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bar);
    EditingHarness t(ChooseType(3) + "<Enter><Enter>" + Repeat("1<Down>", c.bar - 1) + "5<Enter>LBL<Left>");
    EXPECT_FALSE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));  // waits at the value
    EXPECT_EQ(t.p.chart.BarLabel[c.bar], "LBL");
    const std::string row = t.Screen()[GridTopRow - 1 + c.bar - 1];
    EXPECT_EQ(row.substr(VerticalGridLeft - 1, 3), std::to_string(c.bar) + " ");
    EXPECT_EQ(row.substr(VerticalGridLeft - 1 + 3, 5), " 5.00");  // the value field
    EXPECT_EQ(row.substr(VerticalGridLeft - 1 + 12, 3), c.label_cell);
  }
}

TEST(DataEntry, EscOnALaterBarCountsOnlyTheBarsBeforeTheHighestReached) {
  // Up from bar 3 to bar 1, then Esc there: the highest bar reached was 3.
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + "1<Down>2<Down>" + "<Up><Up><Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.BarCount, 2);
}

TEST(DataEntry, EscInATitleEndsAtOnce) {
  EditingHarness t(ChooseType(3) + "NEW<Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.TopTitle, "NEW");
  EXPECT_EQ(t.p.chart.BarCount, 0);
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
}

TEST(DataEntry, UpInTheSecondTitleGoesBackToTheFirst) {
  EditingHarness t(ChooseType(3) + "A<Enter>B<Up>C<Enter><Enter><Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.TopTitle, "C");
  EXPECT_EQ(t.p.chart.SecondTitle, "B");
}

TEST(DataEntry, UpOnTheFirstValueAsksToBackUpAndEnterStays) {
  // The key after the beep is discarded; Enter takes the default no.
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + "<Up>x<Enter>" + "6<Enter>A<Enter><Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_TRUE(t.Showed(" Back up to titles? (Y/N) : No"));
  EXPECT_EQ(t.ErrorBeeps(), 1);
  EXPECT_EQ(t.p.chart.BarCount, 1);
  EXPECT_EQ(t.p.chart.BarValue[1], 6);
  EXPECT_EQ(t.p.chart.BarLabel[1], "A");
}

TEST(DataEntry, BackingUpToTheTitlesKeepsTheBarsTyped) {
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + "5<Enter>A<Enter>" + "<Up><Up>xY" + "T<Enter><Enter><Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.TopTitle, "T");
  EXPECT_EQ(t.p.chart.BarCount, 1);
  EXPECT_EQ(t.p.chart.BarLabel[1], "A");
}

TEST(DataEntry, PgDnMarksForBreakoutAndAgainUnmarks) {
  // Bar 1 marked, bar 2 marked, then back up to bar 2 and PgDn once more.
  const std::string keys = ChooseType(3) + "<Enter><Enter>" + "1<PgDn>2<PgDn>" + "<Up>" + "<PgDn>";
  EditingHarness t(keys);
  EXPECT_FALSE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_TRUE(t.p.chart.BarBreakout[1]);
  EXPECT_FALSE(t.p.chart.BarBreakout[2]);
  // The number cells: white on green when marked, white on light grey when not.
  EXPECT_EQ(t.AttrAt(VerticalGridLeft, GridTopRow), 0x2F);
  EXPECT_EQ(t.AttrAt(VerticalGridLeft, GridTopRow + 1), 0x7F);
}

TEST(DataEntry, BreakoutNameSavesOnlyTheMarkedBars) {
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + "1<PgDn>2<Enter>B<Enter>3<PgDn><Esc>" + "PART<Enter>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.BarCount, 3);
  EXPECT_EQ(t.p.chart.BreakoutCount, 2);
  ASSERT_TRUE(t.folder.Exists("PART.BAR"));
  const std::string file = t.folder.Read("PART.BAR");
  // Line 8 is the count of the marked bars, then two scale lines and four lines a bar.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_GT(lines.size(), 19u);
  EXPECT_EQ(lines[7], "2");
  EXPECT_EQ(lines[10], " 1.0");
  EXPECT_EQ(lines[14], " 3.0");
  EXPECT_EQ(lines[18], "2");  // the bar count again where a chart has a blank line
  // Only the breakout file was written: the chart itself is still unsaved.
  EXPECT_FALSE(t.p.chart.Saved);
}

TEST(DataEntry, BreakoutWithoutANameSavesNothing) {
  EditingHarness t(ChooseType(3) + "<Enter><Enter>" + "1<PgDn><Esc>" + "<Enter>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_TRUE(t.Showed("Breakout filename: "));
  EXPECT_EQ(t.folder.Entries(), std::vector<std::string>{});
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

TEST(DataEntry, AddModeAppendsBehindTheChartAndKeepsWhatTheSlotsHold) {
  EditingHarness t("<Enter><Enter>" + std::string("9<Enter>D<Enter><Esc>"));
  t.MakeChart({{1, "A"}, {2, "B"}, {3, "C"}});
  t.p.chart.FileName = "C:\\DATA\\SALES.BAR";
  t.p.chart.BarColor[4] = 3;
  t.p.chart.BarPattern[4] = 5;
  t.p.chart.BarValue[5] = 77;  // left from an earlier, longer chart
  t.p.chart.BarLabel[5] = "OLD";
  t.p.chart.TopMargin = 123;
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Add); }));
  const ChartDocument& c = t.p.chart;
  EXPECT_EQ(c.BarCount, 4);
  EXPECT_EQ(c.BarValue[4], 9);
  EXPECT_EQ(c.BarLabel[4], "D");
  EXPECT_EQ(c.BarColor[4], 3);
  EXPECT_EQ(c.BarPattern[4], 5);
  EXPECT_EQ(c.BarValue[5], 0);
  EXPECT_EQ(c.BarLabel[5], " ");
  EXPECT_EQ(c.TopMargin, 123);  // no layout reset after adding
  // The existing bars were listed in the grid and the file named.
  const auto at_value = t.Seen()[2];  // after the two titles
  EXPECT_EQ(at_value[5].substr(2, 10), "EDIT MODE:");
  EXPECT_EQ(at_value[8].substr(2, 9), "SALES.BAR");
  EXPECT_EQ(at_value[GridTopRow - 1].substr(VerticalGridLeft - 1, 20), " 1   1.0    A       ");
}

TEST(DataEntry, UpOnALabelOfTheTopRowScrollsTheGridDown) {
  // 19 bars typed (the grid has scrolled), Up back to bar 3 on the top row, its label,
  // then Up on the label: bar 2 comes in on the top row and takes the text typed.
  const std::string keys = ChooseType(3) + "<Enter><Enter>" + Repeat("1<Down>", 19) + Repeat("<Up>", 17) +
                           "<Enter>" + "<Up>" + "Q<Enter>";
  EditingHarness t(keys);
  EXPECT_FALSE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  EXPECT_EQ(t.p.chart.BarLabel[2], "Q");
  const auto screens = t.Seen();
  // Waiting for the label of bar 2: it stands on the top row of the grid.
  const auto& at_label = screens[screens.size() - 2];
  EXPECT_EQ(at_label[GridTopRow - 1].substr(VerticalGridLeft - 1, 2), " 2");
  EXPECT_EQ(at_label[GridTopRow].substr(VerticalGridLeft - 1, 2), " 3");
}

TEST(DataEntry, MergeInCreateModeMatchesTheBarsTypedAndKeepsTheMerged) {
  EditingHarness t;
  {
    // A chart file with one bar of the same label (in other capitals) and one new one.
    EditingHarness maker;
    maker.MakeChart({{10, "west"}, {5, "north"}});
    Text80 name = t.folder / "M.BAR";
    SaveChartFile(maker.p, 2, 0, 0, 0, 0, name, /*interactive=*/false, /*breakout=*/false);
  }
  t.h.device.Load(ChooseType(3) + "<Enter><Enter>" + "1<Enter>WEST<Enter>" + "<F2>" + "M<Enter>Y" + "<Esc>");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Create); }));
  const ChartDocument& c = t.p.chart;
  ASSERT_EQ(c.BarCount, 2);
  EXPECT_EQ(c.BarLabel[1], "WEST");
  EXPECT_EQ(c.BarValue[1], 11);
  EXPECT_EQ(c.BarLabel[2], "north");
  EXPECT_EQ(c.BarValue[2], 5);
}

TEST(DataEntry, AMergeThatFillsTheTableEndsTheEntryWithAllEightyBars) {
  EditingHarness t;
  {
    EditingHarness maker;
    maker.MakeChart({{10, "NEW1"}, {5, "NEW2"}});
    Text80 name = t.folder / "M.BAR";
    SaveChartFile(maker.p, 2, 0, 0, 0, 0, name, /*interactive=*/false, /*breakout=*/false);
  }
  for (int i = 1; i <= 79; ++i) {
    t.p.chart.BarValue[i] = i;
    t.p.chart.BarLabel[i] = "OLD";
  }
  t.p.chart.BarCount = 79;
  // The listing of the old bars scrolls by; on bar 80 F2 merges, with the append.
  t.h.device.Load("<Enter><Enter>" "<F2>" "M<Enter>Y");
  ASSERT_TRUE(t.Run([&] { EnterChartData(t.p, EntryMode::Add); }));
  EXPECT_TRUE(t.h.device.ScriptUsedUp());
  EXPECT_EQ(t.p.chart.BarCount, 80);
  EXPECT_EQ(t.p.chart.BarLabel[80], "NEW2");  // a full chart takes further pairs on bar 80
  EXPECT_EQ(t.p.dialogs.windows.depth, 0);
}

}  // namespace
