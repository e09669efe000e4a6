// `pareto render`: chart files to PNG pictures, their names, the video mode, failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/render_command.h"
#include "document/chart_file.h"
#include "render/horizontal_chart.h"
#include "render/render_fixture.h"
#include "render/vertical_chart.h"
#include "support/png_reader.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A name the gallery lacks throws, and gtest reports that as a failure of the calling test, so a
// mistyped name cannot end in some other chart being drawn.
const GalleryChart& Chart(std::string_view name) {
  for (const GalleryChart& c : Gallery())
    if (c.name == name) return c;
  throw std::invalid_argument(std::string(name));
}

struct RenderRun {
  int exit_code = 0;
  std::string errors;
};

// Calls RenderCommand inside the test process. The folder is the current one until `in` goes out
// of scope, so relative names such as SALES.BAR or --out=far.png are resolved there. The two
// stderr calls must stay paired around the command: gtest allows one capture at a time.
RenderRun Render(const fs::path& folder, const std::vector<std::string>& args) {
  InFolder in(folder);
  testing::internal::CaptureStderr();
  RenderRun run;
  run.exit_code = RenderCommand(args);
  run.errors = testing::internal::GetCapturedStderr();
  return run;
}

// Looks at one level only: a subfolder counts as a single name and is not entered.
// directory_iterator gives its entries in no set order, hence the sort.
std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(BatchRender, ThePictureIsTheScreenOfTheInteractivePlot) {
  setenv("PARETO_TODAY", "1991-03-05", 1);  // the chart shows the date
  TempFolder dir;
  SaveGalleryChart(Chart("SALES"), dir.path(), Adapter::Vga, 2);
  // Without --out the picture goes into the current folder under the chart's own name, which is
  // where ReadPng looks for it next.
  ASSERT_EQ(Render(dir.path(), {"SALES.BAR"}).exit_code, 0);
  PngImage picture;
  ASSERT_TRUE(ReadPng(dir.path() / "SALES.png", picture));

  // The same file loaded and plotted in a program of our own.
  RenderBench b;
  b.h.host.SetCurrentDirectory(dir.path().string());
  b.p.shell.BatchLoad = false;
  Text80 name = "SALES.BAR";
  LoadChartFile(b.p, true, false, name, b.chart.BarCount);
  // Mode 2 of the VGA adapter is 640 x 480, the mode the command picks when neither --mode nor
  // vidmode.dat says otherwise. In another mode the two pixel vectors could not have the same
  // size.
  b.graph.SetGraphMode(2);
  std::vector<uint8_t> screen;
  // Takes a copy of the screen at the moment the page is shown, so what is drawn or cleared
  // afterwards does not count. With a chart of several pages the last one would remain.
  b.p.render.PageShown = [&](int, bool) { screen = b.Screen(); };
  PlotVerticalChart(b.p, name, b.chart.BarCount, b.chart.Upright, false);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  EXPECT_TRUE(picture.pixels == screen);
  EXPECT_EQ(picture.palette.size(), 16u);
  unsetenv("PARETO_TODAY");
}

TEST(BatchRender, AChartGivenByALongPathIsStampedWithItsOwnName) {
  setenv("PARETO_TODAY", "1991-03-05", 1);
  TempFolder dir;
  // Longer than 40 characters before the chart's own name even starts.
  const fs::path deep = dir.path() / "quality-charts-of-the-first-plant" / "march";
  fs::create_directories(deep);
  SaveGalleryChart(Chart("SALES"), deep, Adapter::Vga, 2);  // a chart with the stamp on
  // Guards the test itself: with a short temporary folder the path would no longer pass 40
  // characters, and the comparison below would hold without having tried a long path.
  ASSERT_GT(deep.string().size(), 40u);
  // The reference picture: run in the chart's own folder, so the chart is given by its bare name.
  // The output path is absolute to bring the picture back beside far.png.
  ASSERT_EQ(Render(deep, {"--out=" + (dir.path() / "near.png").string(), "SALES.BAR"}).exit_code, 0);
  // The same chart by its full path from another folder. If any part of the path got into the
  // stamp, the pixels would differ from near.png.
  ASSERT_EQ(Render(dir.path(), {"--out=far.png", (deep / "SALES.BAR").string()}).exit_code, 0);
  PngImage near, far;
  ASSERT_TRUE(ReadPng(dir.path() / "near.png", near));
  ASSERT_TRUE(ReadPng(dir.path() / "far.png", far));
  EXPECT_TRUE(near.pixels == far.pixels);
  unsetenv("PARETO_TODAY");
}

TEST(BatchRender, PicturesAreNamedAfterTheirCharts) {
  // A chart of two screens gets -1 and -2 before the extension, which comes out in lower case:
  // PIC.PNG with TALL gives PIC-1.png and PIC-2.png. With two charts --out names a folder, even if
  // it looks like a file: pic.png/SALES.png.
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> files;  // in the work folder, besides the charts
  } cases[] = {
      {{"SALES.BAR"}, {"SALES.png"}},
      {{"sales"}, {"sales.png"}},  // ".BAR" is added, the case found on the disk
      {{"--out=pic.png", "SALES.BAR"}, {"pic.png"}},
      {{"--out=PIC.PNG", "TALL.BAR"}, {"PIC-1.png", "PIC-2.png"}},
      {{"TALL.BAR"}, {"TALL-1.png", "TALL-2.png"}},
      {{"--out=pics", "SALES.BAR", "SHARE.BAR"}, {"pics/SALES.png", "pics/SHARE.png"}},
      {{"--out=pic.png", "SALES.BAR", "SHARE.BAR"}, {"pic.png/SALES.png", "pic.png/SHARE.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.front());
    TempFolder dir;
    // All three charts are there in every case, so a run that drew more than it was asked to would
    // have something to draw and fail the count below.
    for (const char* name : {"SALES", "TALL", "SHARE"}) SaveGalleryChart(Chart(name), dir.path(), Adapter::Vga, 2);
    const RenderRun run = Render(dir.path(), c.args);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    for (const std::string& file : c.files) EXPECT_TRUE(fs::exists(dir.path() / file)) << file;
    // Counts the pictures in subfolders too. The loop above only shows that the wanted ones exist;
    // the count shows there are no others, as when SALES.BAR gives SALES.png and a stray
    // SALES-1.png.
    std::size_t pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
      pictures += entry.is_regular_file() && entry.path().extension() == ".png";
    EXPECT_EQ(pictures, c.files.size());
  }
}

TEST(BatchRender, TheTwoScreensOfAFullPageChart) {
  TempFolder dir;
  SaveGalleryChart(Chart("TALL"), dir.path(), Adapter::Vga, 2);
  ASSERT_EQ(Render(dir.path(), {"TALL.BAR"}).exit_code, 0);
  PngImage first, second;
  ASSERT_TRUE(ReadPng(dir.path() / "TALL-1.png", first));
  ASSERT_TRUE(ReadPng(dir.path() / "TALL-2.png", second));
  EXPECT_NE(first.pixels, second.pixels);
  // The second screen's bars start at its top row.
  const int left = 200;  // inside the bars, right of the label column
  // Pixels are stored row by row from the top, so index 200 is column 200 of row 0. A value of 0
  // there would be background, meaning a gap above the bars.
  EXPECT_NE(second.pixels[static_cast<std::size_t>(left)], 0);
}

// One run draws every chart on the same screen: what one chart leaves there (pixels,
// colours, fill and text styles, a 3D chart's flood fills, a second page) must not reach
// the next, so each picture is the one a run of its own makes.
TEST(BatchRender, ChartsDrawnInOneRunAreTheChartsDrawnAlone) {
  // Fixed for the whole test, since the runs are compared byte by byte: one that began after
  // midnight would otherwise carry another date.
  setenv("PARETO_TODAY", "1991-03-05", 1);
  TempFolder dir;
  std::vector<std::string> charts;
  for (const GalleryChart& chart : Gallery()) {
    SaveGalleryChart(chart, dir.path(), Adapter::Vga, 2);
    charts.push_back(std::string(chart.name) + ".BAR");
  }
  std::vector<std::string> together = charts;
  together.push_back("--out=together");
  ASSERT_EQ(Render(dir.path(), together).exit_code, 0);
  // An --out without an extension is a folder even for a single chart, so these separate runs
  // gather their pictures in "alone" under the same names as in "together".
  for (const std::string& chart : charts) ASSERT_EQ(Render(dir.path(), {"--out=alone", chart}).exit_code, 0);
  const auto alone = testing_support::ListFolder(dir.path() / "alone");
  // Equal counts here, with each name of "together" found in "alone" below, make the two sets of
  // names the same. Without this line a picture missing from "together" would go unnoticed.
  ASSERT_EQ(alone.size(), Files(dir.path() / "together").size());
  for (const auto& [name, bytes] : testing_support::ListFolder(dir.path() / "together")) {
    SCOPED_TRACE(name);
    ASSERT_EQ(alone.count(name), 1u);
    // Compares whole files, so a different palette fails as well as a different pixel.
    EXPECT_TRUE(bytes == alone.at(name)) << "differs from the picture drawn alone";
  }
  unsetenv("PARETO_TODAY");
}

TEST(BatchRender, TheModeComesFromTheCommandLineThenVidmodeDat) {
  // The first line of vidmode.dat says whether a mode is kept, the second which one. "1, 2" alone
  // would give 640 x 480, so 640 x 350 in the --mode=1 case shows the command line winning. The
  // cga cases show that the highest mode and the meaning of a mode number depend on the adapter.
  const struct {
    const char* name;
    std::vector<std::string> options;
    const char* vidmode;  // nullptr: no vidmode.dat
    int width, height;
  } cases[] = {
      {"highest mode", {}, nullptr, 640, 480},
      {"--mode", {"--mode=1"}, "1\r\n2\r\n", 640, 350},
      {"vidmode.dat", {}, "1\r\n0\r\n", 640, 200},
      {"vidmode.dat that keeps no mode: mode 1, as the program draws", {}, "0\r\n0\r\n", 640, 350},
      {"adapter", {"--adapter=cga"}, nullptr, 640, 200},
      {"adapter and mode", {"--adapter=cga", "--mode=1"}, nullptr, 320, 200},
      {"unreadable vidmode.dat: the highest mode", {}, "one\r\n", 640, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    SaveGalleryChart(Chart("SHARE"), dir.path(), Adapter::Vga, 2);
    if (c.vidmode) testing_support::WriteFile(dir.path() / "vidmode.dat", c.vidmode);
    std::vector<std::string> args = c.options;
    args.push_back("SHARE.BAR");
    const RenderRun run = Render(dir.path(), args);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    PngImage picture;
    ASSERT_TRUE(ReadPng(dir.path() / "SHARE.png", picture));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(fs::exists(dir.path() / "vidmode.dat"), c.vidmode != nullptr);  // never made here
  }
}

TEST(BatchRender, AChartThatCannotBeReadIsReportedAndTheOthersDrawn) {
  TempFolder dir;
  SaveGalleryChart(Chart("SALES"), dir.path(), Adapter::Vga, 2);
  // The title and six empty lines are read as texts; the eighth line must be a number, and "many"
  // gives error 106. The empty file fails earlier, at its first read, with error 100.
  testing_support::WriteFile(dir.path() / "BROKEN.BAR", "TITLE\r\n\r\n\r\n\r\n\r\n\r\n\r\nmany\r\n");
  testing_support::WriteFile(dir.path() / "EMPTY.BAR", "");
  // SALES stands between failing charts: it must be drawn after two failures, and its success must
  // not turn the exit code back to 0.
  const RenderRun run = Render(dir.path(), {"MISSING.BAR", "BROKEN.BAR", "SALES.BAR", "EMPTY.BAR"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("MISSING.BAR: File not found (error 2)"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("BROKEN.BAR: Invalid numeric format (error 106)"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("EMPTY.BAR: Disk read error (error 100)"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::exists(dir.path() / "SALES.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "MISSING.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "BROKEN.png"));
}

TEST(BatchRender, BadCommandLines) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no chart file given"},
      {{"--adapter=amiga", "A.BAR"}, "unknown adapter 'amiga'"},
      {{"--mode=high", "A.BAR"}, "the mode must be a number"},
      {{"--colour", "A.BAR"}, "unknown option '--colour'"},
      // Refused before the chart is looked for: nothing is said about A.BAR.
      {{"--adapter=herc", "--mode=7", "A.BAR"},
       "pareto render: --mode=7 is not a mode of the herc adapter; its modes are:\n  0 = 720 x 348 Herc Mono\n"},
      {{"--mode=-1", "--print=out.prn", "A.BAR"},
       "pareto render: --mode=-1 is not a mode of the vga adapter; its modes are:\n"
       "  0 = 640 x 200 VGA Lo\n  1 = 640 x 350 VGA Med\n  2 = 640 x 480 VGA Hi\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempFolder dir;
    const RenderRun run = Render(dir.path(), c.args);
    // Code 2 is for a command line that is refused, code 1 for a chart that fails.
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // A.BAR does not exist, so a command that had got as far as opening it would have named it in
    // an error.
    EXPECT_EQ(run.errors.find("A.BAR"), std::string::npos) << run.errors;
    EXPECT_TRUE(Files(dir.path()).empty());
  }
}

}  // namespace
