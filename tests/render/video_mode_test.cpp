// Graphics start-up and VIDEO MODE CHANGE through the headless display.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_pareto.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunPareto;
using testing_support::WorkDir;
using testing_support::WriteFile;

// Joins the rows of snapshot n, counted from 1, into one text for searching. The newline after
// each row keeps a phrase from matching across two rows.
std::string Screen(const testing_support::RunResult& r, int n) {
  std::string all;
  for (const auto& line : r.Lines(n)) all += line + "\n";
  return all;
}

TEST(VideoModeChange, ListsTheAdaptersModes) {
  // Modes count from 0, so the last one listed is the number of modes less one: VGA has 0 to 2.
  const struct {
    const char* adapter;
    int modes;
    const char* last;
  } cases[] = {{"vga", 3, " 2 = 640 x 480"}, {"cga", 5, " 4 = 640 x 200"}, {"herc", 1, " 0 = 720 x 348"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter);
    TempFolder scratch;
    // The snapshot comes before n is typed, so the screen still shows the answer the question
    // offers, Yes.
    const auto r = RunPareto(WorkDir(scratch), "v<Enter><snap>n<Esc>", {std::string("--adapter=") + c.adapter});
    const std::string screen = Screen(r, 1);
    EXPECT_NE(screen.find(" The modes available for your graphics adapter are:"), std::string::npos);
    EXPECT_NE(screen.find(c.last), std::string::npos) << screen;
    // The first number past the end must be absent, such as " 3 = " for VGA; together with the
    // last mode found above, this pins the end of the list.
    EXPECT_EQ(screen.find(" " + std::to_string(c.modes) + " = "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Do you want to set the graph screen mode? (Y/N): Yes"), std::string::npos);
  }
}

TEST(VideoModeChange, NoChangesNothingOnDisk) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  WriteFile(work / "vidmode.dat", "1\r\n0\r\n");
  const auto r = RunPareto(work, "v<Enter>n<Esc>");
  EXPECT_EQ(r.exit_code, 1);
  // Compares the whole content, line ends included, so even a rewrite in another form would fail.
  EXPECT_EQ(ReadFile(work / "vidmode.dat"), "1\r\n0\r\n");
}

TEST(VideoModeChange, ANewModeIsStoredAndShown) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  // 7 is out of range: the prompt comes again until 1 is typed.
  const auto r = RunPareto(work, "v<Enter>y7<Enter>1<Enter><snap><Esc>");
  EXPECT_EQ(r.exit_code, 1);
  // The second line holds the mode. The refused 7 leaves no trace in the file, and the first line
  // is 1, which makes the next start use the stored mode.
  EXPECT_EQ(ReadFile(work / "vidmode.dat"), "1\r\n1\r\n");
  EXPECT_NE(Screen(r, 1).find("Graph video mode  = 1"), std::string::npos);
}

TEST(VideoModeStartUp, FileRules) {
  // On VGA mode 0 is 640 x 200, 1 is 640 x 350 and 2 is 640 x 480. In the first case a mode taken
  // from the file would show 0 instead of 1. Hercules has mode 0 alone, so 2 ends up there.
  const struct {
    const char* name;
    const char* adapter;
    const char* file;
    const char* shown;
  } cases[] = {
      // A first line of 0: the file's mode is ignored and VideoMode stays 1.
      {"flag zero", "vga", "0\r\n0\r\n", "Graph video mode  = 1"},
      {"chosen", "vga", "1\r\n0\r\n", "Graph Resolution  = 640 x 200"},
      // A mode this adapter lacks is applied as its nearest mode.
      {"foreign", "herc", "1\r\n2\r\n", "Graph Resolution  = 720 x 348"},
      {"lf only", "vga", "1\n1\n", "Graph Resolution  = 640 x 350"},
      {"blanks around", "vga", " 1 \r\n 1  \r\n", "Graph Resolution  = 640 x 350"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    const auto work = WorkDir(scratch);
    WriteFile(work / "vidmode.dat", c.file);
    // No key comes before the snapshot, so the screen shows what start-up alone made of the file.
    const auto r = RunPareto(work, "<snap><Esc>", {std::string("--adapter=") + c.adapter});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(Screen(r, 1).find(c.shown), std::string::npos) << Screen(r, 1);
  }
}

TEST(VideoModeStartUp, TextInANumberLineShowsTheErrorScreen) {
  TempFolder scratch;
  const auto work = WorkDir(scratch);
  WriteFile(work / "vidmode.dat", "1\r\nVGA\r\n");
  WriteFile(work / "DEFAULTS.CNF", "C:\\CHARTS\\\r\n");
  // After the error the start-up goes on: graphics come up in the default mode, the data
  // drive is read, and a chart can be drawn.
  const auto r = RunPareto(work, "<snap><Enter><snap>c<Enter><Enter>T<Enter>S<Enter>5<Enter>A<Enter><Esc>"
                                 "p<Enter><snap><Esc><Esc>n");
  // The three snapshots are the error screen, the menu after Enter, and the plotted chart.
  const std::string error = Screen(r, 1);
  EXPECT_NE(error.find(" Invalid numeric format."), std::string::npos) << error;
  EXPECT_NE(error.find(" Code    = 106"), std::string::npos);
  const std::string menu = Screen(r, 2);
  EXPECT_NE(menu.find("TALVEN GRAPHICS PARETO CHART"), std::string::npos);
  EXPECT_NE(menu.find("Graph device      = VGA"), std::string::npos) << menu;
  // 640 x 350 is VGA mode 1, the same mode that stays in force when the first line of the file is
  // 0.
  EXPECT_NE(menu.find("Graph Resolution  = 640 x 350"), std::string::npos) << menu;
  // This is a search for part of the text, so it holds with or without the backslash that ends the
  // path in the file.
  EXPECT_NE(menu.find("Data drive        = C:\\CHARTS"), std::string::npos) << menu;
  // Only the presence of the picture is checked, as proof that the third snapshot was taken on a
  // graphics screen.
  EXPECT_TRUE(std::filesystem::exists(r.snap_dir / "003.png"));
  EXPECT_EQ(r.exit_code, 1);
}

}  // namespace
