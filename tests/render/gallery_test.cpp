// A gallery of charts of every kind, rendered with `pareto render` on VGA, EGA and CGA
// screens and kept as PNG pictures in tests/render/golden: a guard against unnoticed
// changes of the drawing, not a proof of it. A missing picture (or
// PARETO_UPDATE_GOLDEN=1) is written afresh, to be looked at before it is relied on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "batch/render_command.h"
#include "support/png_reader.h"
#include "support/sample_charts.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Says how many pixels differ from the kept picture, and where the first ones are.
void CompareWithGolden(const fs::path& rendered, const std::string& golden_name) {
  const fs::path golden = fs::path(PARETO_SOURCE_DIR) / "tests/render/golden" / golden_name;
  const char* update = std::getenv("PARETO_UPDATE_GOLDEN");
  if (!fs::exists(golden) || (update != nullptr && std::string(update) == "1")) {
    fs::create_directories(golden.parent_path());
    fs::copy_file(rendered, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden << ": look at it before relying on it";
  }
  PngImage want, got;
  ASSERT_TRUE(ReadPng(golden, want)) << golden;
  ASSERT_TRUE(ReadPng(rendered, got)) << rendered;
  ASSERT_EQ(got.width, want.width) << golden_name;
  ASSERT_EQ(got.height, want.height) << golden_name;
  EXPECT_EQ(got.palette, want.palette) << golden_name;
  int differing = 0;
  std::ostringstream where;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(got.width) + static_cast<std::size_t>(x);
      if (got.pixels[i] != want.pixels[i] && ++differing <= 10)
        where << " (" << x << "," << y << "): " << int{got.pixels[i]} << " not " << int{want.pixels[i]} << ";";
    }
  EXPECT_EQ(differing, 0) << golden_name << " differs at" << where.str();
}

TEST(Gallery, EveryKindOfChartOnEveryScreen) {
  // The date stamp shows a fixed day.
  setenv("PARETO_TODAY", "1991-03-05", 1);
  for (const GalleryScreen& screen : GalleryScreens) {
    for (const GalleryChart& chart : Gallery()) {
      const std::string stem = std::string(screen.adapter) + std::to_string(screen.mode) + "_" + chart.name;
      SCOPED_TRACE(stem);
      TempFolder dir;
      SaveGalleryChart(chart, dir.path(), screen.id, screen.mode);
      {
        InFolder in(dir.path());
        ASSERT_EQ(RenderCommand({"--adapter=" + std::string(screen.adapter), "--mode=" + std::to_string(screen.mode),
                                 std::string(chart.name) + ".BAR"}),
                  0);
      }
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().extension() != ".png") continue;
        const std::string file = entry.path().filename().string();
        CompareWithGolden(entry.path(), std::string(screen.adapter) + std::to_string(screen.mode) + "_" + file);
      }
    }
  }
  unsetenv("PARETO_TODAY");
}

}  // namespace
