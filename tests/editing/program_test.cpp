// The editing commands through the program itself on the headless display: what they
// leave in the chart file and in the next batch render of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/chart_file.h"
#include "editing_harness.h"
#include "support/run_pareto.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunPareto;

// A work folder of a run that chose VGA 640x480 before.
std::filesystem::path VgaWorkDir(const TempFolder& scratch) { return testing_support::WorkDir(scratch, "1\r\n2\r\n"); }

// A vertical chart of three bars, from the main menu.
const std::string CreateChart =
    "C<Enter>" "<Down><Down><Enter>" "SALES<Enter><Enter>" "10<Enter>A<Enter>40<Enter>B<Enter>25<Enter>C<Enter><Esc>";
const std::string SaveAndQuit = "S<Enter>CHART<Enter>" "Q<Enter>";

// The chart file as the program reads it.
ChartDocument Loaded(const std::filesystem::path& file) {
  EditingHarness t;
  Text80 name = file.string();
  LoadChartFile(t.p, /*batch=*/true, /*keep_margins=*/true, name, t.p.chart.BarCount);
  return t.p.chart;
}

int Render(const std::filesystem::path& dir, const std::string& chart, const std::string& picture) {
  const std::string command = "cd '" + dir.string() + "' && '" + testing_support::ParetoBinary() +
                              "' render --out=" + picture + " " + chart + " 2>/dev/null";
  return std::system(command.c_str());
}

TEST(EditingProgram, CreateListSortAndSave) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  const auto r = RunPareto(work, CreateChart + "L<Enter>x" + "N<Enter>x" "Y" "N" + SaveAndQuit);
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  const ChartDocument c = Loaded(work / "CHART.BAR");
  ASSERT_EQ(c.BarCount, 3);
  EXPECT_EQ(c.TopTitle, "SALES");
  EXPECT_TRUE(c.Pareto);
  EXPECT_EQ(c.BarLabel[1], "B");
  EXPECT_EQ(c.BarLabel[2], "C");
  EXPECT_EQ(c.BarLabel[3], "A");
}

TEST(EditingProgram, MovedMarginsReachTheFileAndTheRender) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  // Option 18: the top left corner two steps right, Esc; a key for the hardcopy offer.
  const auto r = RunPareto(work, CreateChart + "E<Enter>18<Enter><Right><Right><Esc>x<Esc>" + SaveAndQuit);
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  const ChartDocument moved = Loaded(work / "CHART.BAR");
  EXPECT_EQ(moved.LeftMargin, 70 + 2 * 10);

  // The same chart with the default margin, for the render to differ from.
  {
    EditingHarness t;
    t.p.chart = moved;
    t.p.chart.LeftMargin = 70;
    Text80 name = (work / "PLAIN.BAR").string();
    SaveChartFile(t.p, moved.BarCount, t.p.chart.LeftMargin, t.p.chart.TopMargin, t.p.chart.RightMargin,
                  t.p.chart.BottomMargin, name, /*interactive=*/false, /*breakout=*/false);
  }
  ASSERT_EQ(Render(work, "CHART.BAR", "moved.png"), 0);
  ASSERT_EQ(Render(work, "PLAIN.BAR", "plain.png"), 0);
  EXPECT_NE(ReadFile(work / "moved.png"), ReadFile(work / "plain.png"));
}

TEST(EditingProgram, PositionedStampReachesTheFile) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  // Option 30: the stamp on, then positioned four steps right and two up.
  const std::string stamp = "E<Enter>30<Enter>" "<Enter>" "<Down><Down><Enter>" "<Right><Right><Right><Right><Up><Up>"
                            "<Enter>x" "<Esc>" "<Esc>";
  const auto r = RunPareto(work, CreateChart + stamp + "S<Enter>CHART<Enter>" "Q<Enter>");
  EXPECT_EQ(r.exit_code, 1) << r.stderr_text;
  const ChartDocument c = Loaded(work / "CHART.BAR");
  EXPECT_TRUE(c.FilenameStamp);
  EXPECT_EQ(c.FilenameStampX, 10 + 4 * 5);
  EXPECT_EQ(c.FilenameStampY, 479 - 8 - 2 * 5);
}

}  // namespace
