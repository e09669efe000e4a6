// The plots through the whole program: "PLOT CHART ON SCREEN" on a loaded chart shows the
// picture `pareto render` writes of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/run_pareto.h"
#include "support/sample_charts.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ParetoBinary;
using testing_support::RunPareto;

// `pareto render ARGS...` in folder; its exit code.
int RunRender(const fs::path& folder, std::vector<std::string> args, const std::map<std::string, std::string>& env) {
  // The list was taken by value, so adding the subcommand changes only this copy; {"--out=DIR",
  // "SALES.BAR"} becomes render --out=DIR SALES.BAR.
  args.insert(args.begin(), "render");
  return testing_support::RunParetoCommand(folder, args, env).exit_code;
}

TEST(PlotCommand, ShowsWhatTheBatchRenderWrites) {
  if (!fs::exists(ParetoBinary())) GTEST_SKIP() << "no program binary at " << ParetoBinary();
  for (const char* name : {"SALES", "DEFECTS", "SHARE", "SALES3D"}) {
    SCOPED_TRACE(name);
    TempFolder scratch;
    const fs::path work = scratch.path() / "work";
    fs::create_directories(work);
    testing_support::PrinterChosen(work);
    for (const GalleryChart& chart : Gallery())
      if (std::string(chart.name) == name) SaveGalleryChart(chart, work, Adapter::Vga, 2);
    // Both the keyed run and the batch render get this same date, so a date drawn on a chart
    // cannot make the two pictures differ.
    const std::map<std::string, std::string> env = {{"PARETO_TODAY", "1991-03-05"}};
    // Load the chart, plot it, look at the screen waiting for the hardcopy key, go on.
    const auto run = RunPareto(work, std::string("G<Enter>") + name + "<Enter>P<Enter><snap>x", {}, env);
    // The keys stop without a quit command, and 3 is the code expected for that; the script in
    // ScaleCommand ends with Q and expects 1.
    ASSERT_EQ(run.exit_code, 3) << run.stderr_text;
    fs::path snapshot;
    // Snapshots count from 1, and a number without a PNG is passed over. If several have one, the
    // last is kept.
    for (int n = 1; n <= run.Snapshots(); ++n) {
      char file[16];
      std::snprintf(file, sizeof file, "%03d.png", n);
      if (fs::exists(run.snap_dir / file)) snapshot = run.snap_dir / file;
    }
    ASSERT_FALSE(snapshot.empty()) << "no graphics snapshot";

    const fs::path out = scratch.path() / "out";
    fs::create_directories(out);
    ASSERT_EQ(RunRender(work, {"--out=" + out.string(), std::string(name) + ".BAR"}, {{"PARETO_TODAY", "1991-03-05"}}), 0);
    PngImage shown, rendered;
    ASSERT_TRUE(ReadPng(snapshot, shown));
    ASSERT_TRUE(ReadPng(out / (std::string(name) + ".png"), rendered));
    EXPECT_EQ(shown.width, rendered.width);
    EXPECT_EQ(shown.height, rendered.height);
    EXPECT_EQ(shown.palette, rendered.palette);
    EXPECT_TRUE(shown.pixels == rendered.pixels);
    // Two blank pictures would also be equal, so the shown one must have more than 5000 pixels in
    // a colour other than 0.
    EXPECT_GT(std::count_if(shown.pixels.begin(), shown.pixels.end(), [](uint8_t c) { return c != 0; }), 5000);
  }
}

TEST(ScaleCommand, NewLimitsAreSavedWithTheChart) {
  if (!fs::exists(ParetoBinary())) GTEST_SKIP() << "no program binary at " << ParetoBinary();
  TempFolder scratch;
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  testing_support::PrinterChosen(work);
  for (const GalleryChart& chart : Gallery())
    if (std::string(chart.name) == "SALES") SaveGalleryChart(chart, work, Adapter::Vga, 2);
  // An increment above half the range is refused once; then the chart is saved.
  const auto run = RunPareto(work, "G<Enter>SALES<Enter>U<Enter>100<Enter>0<Enter>50.01<Enter><snap>50<Enter>"
                                   "S<Enter><Enter>Q<Enter>");
  ASSERT_EQ(run.exit_code, 1) << run.stderr_text;
  bool refused = false;
  // Snapshot 1 is taken right after 50.01 is entered. With limits 100 and 0 half the range is 50,
  // so 50.01 is just too large and the 50 typed next is just allowed.
  for (const std::string& line : run.Lines(1)) refused |= line.find("Increment out of range.") != std::string::npos;
  EXPECT_TRUE(refused);
  std::vector<std::string> lines;
  std::istringstream in(testing_support::ReadFile(work / "SALES.BAR"));
  // Cuts the line at its carriage return; without one, find gives npos and substr keeps the whole
  // line.
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  // Must stop the test on failure, because the checks below index the ninth and tenth lines
  // directly.
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[8], "100.0");  // upper limit
  // The comparison is exact, so the leading blank of the saved number counts.
  EXPECT_EQ(lines[9], " 0.0");   // lower limit
}

}  // namespace
