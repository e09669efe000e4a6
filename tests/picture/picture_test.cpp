// Charts drawn again from their recordings through cairo: at the screen's size they are
// the screen, larger they are the screen made finer, and the PDF and SVG files open in
// the peers people read them with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch/render_command.h"
#include "picture/picture.h"
#include "render/render_fixture.h"
#include "render/vertical_chart.h"
#include "support/picture_compare.h"
#include "support/run_pareto.h"
#include "support/sample_charts.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CompareWithScreen;
using testing_support::ReadRgbPng;
using testing_support::RgbPicture;

// Runs the render command inside folder, so that bare names such as SALES.BAR are found there,
// with the screen's adapter and mode put before the given arguments. The result is the command's
// exit code.
int Render(const fs::path& folder, const GalleryScreen& screen, std::vector<std::string> args) {
  InFolder in(folder);
  args.insert(args.begin(), {std::string("--adapter=") + screen.adapter, "--mode=" + std::to_string(screen.mode)});
  return RenderCommand(args);
}

// Gives the status from std::system, 0 on success. A tool that is not installed gives a nonzero
// status too, so the calling test fails and is not skipped.
int Shell(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

// The screen's pages of a chart as rendered without picture options: NAME.png, or
// NAME-1.png and NAME-2.png.
std::vector<fs::path> ScreenPages(const fs::path& folder, const std::string& name) {
  // Without NAME.png two pages are assumed and not looked for; a missing one shows when the caller
  // reads it.
  if (fs::exists(folder / (name + ".png"))) return {folder / (name + ".png")};
  return {folder / (name + "-1.png"), folder / (name + "-2.png")};
}

// An ASSERT in here ends only this helper, so the caller goes on to its other pictures.
void ExpectAgreement(const fs::path& screen_png, const fs::path& other, int factor = 1) {
  RgbPicture want, got;
  ASSERT_TRUE(ReadRgbPng(screen_png, want)) << screen_png;
  ASSERT_TRUE(ReadRgbPng(other, got)) << other;
  const auto agreement = CompareWithScreen(want, got, factor);
  EXPECT_GE(agreement.share, 0.99) << other.filename() << ": " << agreement.note;
}

// Each chart is rendered once as the screen's pages beside the chart file, then three times into
// out, as PNG, SVG and PDF. The SVG and PDF files are turned back into PNG by outside tools before
// they are compared with the screen's pages.
TEST(Picture, EveryChartOnEveryScreenAgreesWithTheScreenInEveryFormat) {
  // The date is fixed so that renderings made at different moments cannot differ in it.
  setenv("PARETO_TODAY", "1991-03-05", 1);
  for (const GalleryScreen& screen : GalleryScreens) {
    for (const GalleryChart& chart : Gallery()) {
      const std::string name = chart.name;
      SCOPED_TRACE(std::string(screen.adapter) + std::to_string(screen.mode) + " " + name);
      TempFolder dir;
      SaveGalleryChart(chart, dir.path(), screen.id, screen.mode);
      // The picture at scale 1 has the same name as the screen's page, so without a folder of its
      // own it would overwrite what it is compared with.
      const fs::path out = dir.path() / "out";
      ASSERT_EQ(Render(dir.path(), screen, {name + ".BAR"}), 0);
      for (const char* format : {"--scale=1", "--format=svg", "--format=pdf"})
        ASSERT_EQ(Render(dir.path(), screen, {format, "--out=" + out.string(), name + ".BAR"}), 0) << format;
      // PARETO_KEEP_PICTURES=FOLDER keeps every picture there, to be looked at.
      if (const char* keep = std::getenv("PARETO_KEEP_PICTURES"))
        fs::copy(dir.path(), fs::path(keep) / (std::string(screen.adapter) + std::to_string(screen.mode) + name),
                 fs::copy_options::recursive);
      const std::vector<fs::path> pages = ScreenPages(dir.path(), name);
      RgbPicture first;
      ASSERT_TRUE(ReadRgbPng(pages[0], first));
      const std::string size = std::to_string(first.width) + "x" + std::to_string(first.height);
      // Scaled to exactly the first page's pixels, so that the PDF pages can be compared at factor
      // 1.
      ASSERT_EQ(Shell("pdftoppm -png -scale-to-x " + std::to_string(first.width) + " -scale-to-y " +
                      std::to_string(first.height) + " " + (out / (name + ".pdf")).string() + " " +
                      (out / "pdf").string()),
                0);
      for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string suffix = pages.size() == 1 ? "" : "-" + std::to_string(i + 1);
        ExpectAgreement(pages[i], out / (name + suffix + ".png"));
        const fs::path svg = out / (name + suffix + ".svg");
        // svg.png is written anew for each page, so it has to be compared before the next one is
        // converted.
        ASSERT_EQ(Shell("rsvg-convert -o " + (out / "svg.png").string() + " " + svg.string()), 0);
        ExpectAgreement(pages[i], out / "svg.png");
        // pdftoppm numbers the pages it writes: pdf-1.png, or pdf-01.png beyond nine.
        ExpectAgreement(pages[i], out / ("pdf-" + std::to_string(i + 1) + ".png"));
      }
    }
  }
  unsetenv("PARETO_TODAY");
}

}  // namespace

namespace {

// What an indexed picture and the screen share, pixel for pixel.
double SameShare(const IndexedPicture& picture, const Graph& graph) {
  // The loop below uses one index for both pictures, which needs equal sizes; a different size
  // counts as nothing shared.
  if (picture.width != graph.Width() || picture.height != graph.Height()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) same += picture.pixels[i] == graph.Pixels()[i];
  return static_cast<double>(same) / static_cast<double>(picture.pixels.size());
}

TEST(Picture, DrawingFarOffTheScreenIsClippedAsOnTheScreen) {
  const struct {
    const char* name;
    void (*change)(RenderBench&);
  } cases[] = {
      {"values far outside the scale",
       [](RenderBench& b) {
         b.Bars({30, 1e9, -1e9, 45, 2e12});
         b.Scale(0, 90, 18);
       }},
      {"margins at the ends of their range", [](RenderBench& b) {
         b.Bars({30, 60, 45});
         // These are the ends of the 16-bit range, so a sum or difference of two margins may no
         // longer fit 16 bits.
         b.Area(32767, 32767, -32768, -32768);
       }},
      {"thick lines and patterns beyond every edge", [](RenderBench& b) {
         b.Bars({30, 60, 45});
         b.Area(-3000, -3000, 4000, 4000);
         b.chart.ThreeD = true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderBench b;
    b.chart.TopTitle = "FAR";
    c.change(b);
    // Recording has to be on before the mode is set and the chart plotted, because the picture is
    // built from what was recorded.
    b.graph.StartRecording();
    b.graph.SetGraphMode(2);
    PlotVerticalChart(b.p, "FAR.BAR", b.chart.BarCount, true, false);
    const PictureScreen screen = ScreenPictureOf(b.graph);
    const std::vector<uint8_t> pdf = DrawPdf({screen}, PictureOptions{});
    const std::vector<uint8_t> svg = DrawSvg(screen, PictureOptions{});
    // Shapes and patterns left to run far beyond the page would swell the files past these sizes.
    EXPECT_LT(pdf.size(), 200'000u);
    EXPECT_LT(svg.size(), 400'000u);
    // One pixel in a hundred may differ, which is 1280 of them on a picture of 640 by 200.
    EXPECT_GE(SameShare(DrawIndexed(screen, PictureOptions{}), b.graph), 0.99);
  }
}

}  // namespace
