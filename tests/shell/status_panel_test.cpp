// The status panel of the main menu, over a scripted console: what it says about the
// chart's file, the data drive, the printer and the graphics screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/graph/graph.h"
#include "render/video_mode.h"
#include "shell/main_menu.h"
#include "support/scripted_program.h"

namespace {

// The panel's rows (screen rows 7..22, columns 40..79), trailing blanks removed.
std::vector<std::string> PanelRows(const Console& console) {
  return TrimmedRows(console.ScreenMemory(), 40, 7, 22, 40);
}

bool HasRow(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& r : rows)
    if (r == text) return true;
  return false;
}

TEST(StatusPanel, FileAndDataDrive) {
  const struct {
    const char* file_name;
    const char* data_path;
    const char* file_row;   // the panel's first row
    const char* drive_row;
  } cases[] = {
      {"", "", "", " Data drive        = /TMP"},
      {"C:\\CHARTS\\SALES.BAR", "C:\\CHARTS\\", " Current file = SALES.BAR", " Data drive        = C:\\CHARTS"},
      {"C:/CHARTS/SALES.BAR", "c:/charts/", " Current file = SALES.BAR", " Data drive        = C:/CHARTS"},
      {"sales.bar", "   ", " Current file = SALES.BAR", " Data drive        = /TMP"},
      {"A:SALES.BAR", "a:", " Current file = A:SALES.BAR", " Data drive        = A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    Harness h("<Esc>", "/tmp");
    h.p.chart.FileName = c.file_name;
    h.p.shell.DataPath = c.data_path;
    EXPECT_EQ(MainMenu(h.p), 16);
    const auto rows = PanelRows(h.console);
    EXPECT_EQ(rows[0], c.file_row);
    // An empty row comes before the directory: the first row when there is no file.
    const std::size_t dir_row = *c.file_name == '\0' ? 1 : 2;
    EXPECT_EQ(rows[dir_row - 1], "");
    EXPECT_EQ(rows[dir_row], " Current Directory = /TMP");
    EXPECT_EQ(rows[dir_row + 2], c.drive_row);
  }
}

TEST(StatusPanel, PrinterRows) {
  const struct {
    const char* printer;
    const char* device;
    const char* file_name;
    std::vector<std::string> rows;
  } cases[] = {
      {"Epson FX", "lpt1", "", {" Print image width = 480", " Printer device    = LPT1"}},
      {"HP Laserjet", "PRN", "", {" Print image dots per inch = 480"}},
      {"Film SCODL", "****", "", {" Print image width = 0.13 x 0.88", " Image Density     = Low",
                                  " Printer device    = FILENAME.B"}},
      {"Epson FX", "C:\\OUT****", "C:\\CHARTS\\SALES.BAR", {" Printer device    = SALES.B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    Harness h("<Esc>", "/tmp");
    PrinterDriverRecord& printer = h.p.hardcopy.PrinterConfig;
    printer.PrinterName = c.printer;
    printer.UprightSize = 480;
    printer.MaxImageWidth = 0.125;  // halves round away from zero, as every real shown
    printer.MaxImageHeight = 0.875;
    printer.ModeFlag = 1;
    h.p.hardcopy.DeviceName = c.device;
    h.p.chart.FileName = c.file_name;
    MainMenu(h.p);
    const auto rows = PanelRows(h.console);
    for (const std::string& row : c.rows) EXPECT_TRUE(HasRow(rows, row)) << row;
  }
}

TEST(StatusPanel, IsDrawnOnTheTextScreen) {
  Harness h("<Esc>", "/tmp");
  RegisterGraphics(h.p);
  StartGraphics(h.p, 2);  // graphics up, direct video off
  h.p.render.VideoMode = 1;
  h.graph.SetGraphMode(1);
  MainMenu(h.p);
  EXPECT_FALSE(h.graph.InGraphics());
  const auto rows = PanelRows(h.console);
  EXPECT_TRUE(HasRow(rows, " Graph device      = VGA"));
  EXPECT_TRUE(HasRow(rows, " Graph video mode  = 1"));
  EXPECT_TRUE(HasRow(rows, " Graph Resolution  = 640 x 350"));
}

}  // namespace
