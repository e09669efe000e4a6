// Chart files through the whole program, as a user meets them: create a chart, save it,
// quit, start again and load it; the data drive kept from one run to the next; a save
// that fails on the disk, with the error screen and the menu after it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "shell/main_loop.h"
#include "support/killed_write.h"
#include "support/run_pareto.h"
#include "support/scripted_program.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunPareto;
using testing_support::WriteFile;

// A work folder of a run that chose VGA 640x480 before.
std::filesystem::path VgaWorkDir(const TempFolder& scratch) { return testing_support::WorkDir(scratch, "1\r\n2\r\n"); }

std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(file));
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
  return lines;
}

bool Shows(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(ChartFilesThroughTheProgram, EveryChartTypeSavedAndLoadedAgain) {
  const struct {
    const char* type;
    int downs;  // in the chart-type list
    const char *pareto, *horizontal, *three_d, *pie;
  } types[] = {
      {"HORIZONTAL CHART", 0, "0", "1", "0", "0"},       {"HORIZONTAL PARETO CHART", 1, "1", "1", "0", "0"},
      {"VERTICAL CHART", 2, "0", "0", "0", "0"},         {"VERTICAL PARETO CHART", 3, "1", "0", "0", "0"},
      {"VERTICAL 3D CHART", 4, "0", "0", "1", "0"},      {"VERTICAL 3D PARETO CHART", 5, "1", "0", "1", "0"},
      {"PIE CHART", 6, "0", "0", "0", "1"},
  };
  for (const auto& t : types) {
    SCOPED_TRACE(t.type);
    TempFolder scratch;
    const auto work = VgaWorkDir(scratch);
    std::string keys = "C<Enter>";
    for (int i = 0; i < t.downs; ++i) keys += "<Down>";
    keys += "<Enter>Top title<Enter>Second<Enter>10<Enter>West<Enter>20.5<Enter>East<Enter><Esc>";
    keys += "S<Enter>round<Enter>Q<Enter>";
    const auto first = RunPareto(work, keys);
    ASSERT_EQ(first.exit_code, 1) << first.stderr_text;

    const std::vector<std::string> saved = FileLines(work / "ROUND.BAR");
    ASSERT_GT(saved.size(), 50u);
    EXPECT_EQ(saved[0], "Top title");
    EXPECT_EQ(saved[1], "Second");
    EXPECT_EQ(saved[7], "2");
    EXPECT_EQ(saved[10], "10.0");
    EXPECT_EQ(saved[12], "West");
    EXPECT_EQ(saved[14], "20.5");
    EXPECT_EQ(saved[16], "East");
    EXPECT_EQ(saved[21], t.pareto);
    EXPECT_EQ(saved[22], t.horizontal);
    EXPECT_EQ(saved[32], t.three_d);
    EXPECT_EQ(saved[48], t.pie);
    // A pie's slices get the patterns 1, 2, ...; other charts pattern 10.
    EXPECT_EQ(saved[19], std::string(t.pie) == "1" ? "1" : "10");
    EXPECT_EQ(saved[20], std::string(t.pie) == "1" ? "2" : "10");

    // Start again, load it, save it under another name: the same file.
    const auto second = RunPareto(work, "G<Enter>round<Enter><snap>S<Enter>copy<Enter>Q<Enter>");
    ASSERT_EQ(second.exit_code, 1) << second.stderr_text;
    EXPECT_EQ(ReadFile(work / "COPY.BAR"), ReadFile(work / "ROUND.BAR"));
    EXPECT_TRUE(Shows(second.Lines(1), " Current file = ROUND.BAR"));
  }
}

TEST(ChartFilesThroughTheProgram, DifOutAndBackIn) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  const auto first = RunPareto(work,
                               "C<Enter><Down><Down><Enter>Top title<Enter>Second<Enter>10<Enter>West<Enter>"
                               "20.5<Enter>East<Enter><Esc>S<Enter>round.dif<Enter>Q<Enter>n");
  ASSERT_EQ(first.exit_code, 1) << first.stderr_text;
  ASSERT_TRUE(std::filesystem::exists(work / "ROUND.DIF"));
  // Texts 1-3 the titles (a new chart's vertical title is one blank); its Y-axis label
  // is empty, so it is not counted and the labels are texts 4 and 5.
  const auto second = RunPareto(work,
                                "G<Enter>round.dif<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>S"
                                "4<Enter>S<Enter><snap>S<Enter>back<Enter>Q<Enter>");
  ASSERT_EQ(second.exit_code, 1) << second.stderr_text;
  EXPECT_TRUE(Shows(second.Lines(1), " Current file = ROUND.DIF"));
  const std::vector<std::string> back = FileLines(work / "BACK.BAR");
  ASSERT_GT(back.size(), 20u);
  EXPECT_EQ(back[0], "Top title");
  EXPECT_EQ(back[7], "2");
  EXPECT_EQ(back[10], "10.00");  // an imported chart has two decimals
  EXPECT_EQ(back[12], "West");
  EXPECT_EQ(back[16], "East");
  EXPECT_EQ(back[22], "1");  // horizontal
}

TEST(ChartFilesThroughTheProgram, DataDriveIsKeptForTheNextRun) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  std::filesystem::create_directories(work / "charts");
  const auto first = RunPareto(work, "D<Enter>charts<Enter>Q<Enter>");
  ASSERT_EQ(first.exit_code, 1) << first.stderr_text;
  EXPECT_EQ(ReadFile(work / "DEFAULTS.CNF"), "charts\\\r\n");
  WriteFile(work / "charts" / "ONE.BAR", "");
  const auto second = RunPareto(work, "<snap>G<Enter><Enter><snap><Esc><Esc>");
  EXPECT_TRUE(Shows(second.Lines(1), " Data drive        = CHARTS"));
  EXPECT_EQ(second.Lines(2)[0].substr(0, 4), "ONE ");
}

// Names with "-" and "_" in every file command of one run: the data drive, save,
// rename, load, save again and erase.
TEST(ChartFilesThroughTheProgram, NamesWithDashAndUnderscore) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  std::filesystem::create_directories(work / "my_charts-1");
  const std::string create =
      "C<Enter><Down><Down><Enter>DEFECTS<Enter><Enter>10<Enter>A<Enter>40<Enter>B<Enter><Esc>";
  const auto run = RunPareto(work, "D<Enter>my_charts-1<Enter>" + create + "S<Enter>q3_defects<Enter>" +
                                       "R<Enter>q3_defects<Enter>line-4<Enter>" + "G<Enter>line-4<Enter><snap>" +
                                       "S<Enter>q3_defects<Enter>" + "W<Enter>line-4<Enter>" + "Q<Enter>");
  ASSERT_EQ(run.exit_code, 1) << run.stderr_text;
  EXPECT_EQ(ReadFile(work / "DEFAULTS.CNF"), "my_charts-1\\\r\n");
  EXPECT_TRUE(Shows(run.Lines(1), "Current file = LINE-4.BAR"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(work / "my_charts-1"))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Q3_DEFECTS.BAR"});
  EXPECT_EQ(FileLines(work / "my_charts-1" / "Q3_DEFECTS.BAR")[0], "DEFECTS");
}

// Runs killed half way through the data-drive test and through a rewrite of the
// defaults file left their hidden new files (and a killed erase its temp.tmp): the next
// data-drive change leaves none of it behind.
TEST(ChartFilesThroughTheProgram, KilledWritesLeaveNothingForTheNextRun) {
  TempFolder scratch;
  const auto work = VgaWorkDir(scratch);
  const auto charts = work / "charts";
  std::filesystem::create_directories(charts);
  testing_support::KilledWrite(charts.string(), "temp.tmp");
  testing_support::KilledWrite(work.string(), "DEFAULTS.CNF");
  WriteFile(charts / "temp.tmp", "");
  const auto before = testing_support::ListFolder(work);
  ASSERT_EQ(testing_support::ListFolder(charts).size(), 2u);

  const auto run = RunPareto(work, "D<Enter>charts<Enter>Q<Enter>");
  ASSERT_EQ(run.exit_code, 1) << run.stderr_text;
  EXPECT_TRUE(testing_support::ListFolder(charts).empty());
  auto after = testing_support::ListFolder(work);
  EXPECT_EQ(after.erase("DEFAULTS.CNF"), 1u);
  EXPECT_EQ(after.size(), before.size() - 1) << "the killed rewrite's file is gone";
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name;
}

// A device that, when the save dialog asks whether to replace the file, makes the disk
// fail the next operation of a kind, then passes the keys on.
class FailAtSaveDialog : public ConsoleDevice {
 public:
  FailAtSaveDialog(ScriptedDevice& keys, Host& host, HostOp op, int error)
      : keys_(keys), host_(host), op_(op), error_(error) {}
  void WaitForKey(Console& console) override {
    for (int row = 1; row <= 25 && !armed_; ++row) {
      if (CellsText(console, 1, row, 80).find("Replace (Y/N)") != std::string::npos) {
        host_.InjectFault(op_, 1, error_);
        armed_ = true;
      }
    }
    keys_.WaitForKey(console);
  }
  void PollKeys(Console& console) override { keys_.PollKeys(console); }
  void Delay(int ms) override { keys_.Delay(ms); }
  void Sound(int hz) override { keys_.Sound(hz); }
  void NoSound() override { keys_.NoSound(); }

 private:
  ScriptedDevice& keys_;
  Host& host_;
  HostOp op_;
  int error_;
  bool armed_ = false;
};

TEST(ChartFilesThroughTheProgram, FailedSaveShowsTheErrorAndKeepsTheOldFile) {
  const struct {
    const char* what;
    HostOp op;
    int error;
    const char* message;
  } cases[] = {
      {"disk full", HostOp::Write, ENOSPC, " Disk write error."},
      {"read-only folder", HostOp::Open, EACCES, " File access denied."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.Put("chrtmode.dat", std::string(181, '\0'));
    folder.Put("vidmode.dat", "1\r\n2\r\n");
    folder.Put("DEVNAME.CNF", "PRN\r\n0\r\n");
    // A chart from an earlier run; a new one is typed in and saved over it.
    const std::string old_chart = "the chart on the disk\r\n";
    folder.Put("SALES.BAR", old_chart);
    Harness h("C<Enter><Down><Down><Enter>New<Enter><Enter>5<Enter>A<Enter><Esc>S<Enter>sales<Enter>y<Enter>Q<Enter>n",
              folder.path());
    FailAtSaveDialog device(h.device, h.host, c.op, c.error);
    h.console.AttachDevice(&device);
    int exit_code = -1;
    try {
      ProgramEntry(h.p);
    } catch (const ProgramExit& e) {
      exit_code = e.code;
    } catch (const ScriptRanOut&) {
      ADD_FAILURE() << "the script ran out";
    }
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(folder.Read("SALES.BAR"), old_chart);
    bool error_shown = false, menu_after = false;
    for (const auto& seen : h.device.ScreensSeen()) {
      for (int row = 9; row <= 17; ++row)
        if (CellsText(seen, 11, row, 59).find(c.message) != std::string::npos) error_shown = true;
      if (error_shown && CellsText(seen, 27, 2, 28) == "TALVEN GRAPHICS PARETO CHART") menu_after = true;
    }
    EXPECT_TRUE(error_shown);
    EXPECT_TRUE(menu_after);
    EXPECT_TRUE(h.device.ScriptUsedUp());  // the quit asked about the unsaved chart
  }
}

}  // namespace
