// A headless PNG snapshot of a busy 640x480 graphics screen.
#include <benchmark/benchmark.h>

#include "render/graph/graph.h"
#include "render/png_snapshot.h"

namespace {

// Building the screen and the palette stays outside the timed loop, so the figure covers EncodePng
// alone.
void BM_PngSnapshot640x480(benchmark::State& state) {
  Graph graph(Adapter::Vga);
  graph.RegisterBGIdriver(BuiltinDriver::EgaVga);
  int driver = GraphDriverId::Detect, mode = 0;
  graph.InitGraph(driver, mode, "");
  for (int i = 0; i < 12; ++i) {
    // Colours run from 1 to 12 and never reach 0. Bars are 40 pixels wide, 50 apart; the last, i =
    // 11, spans x 560 to 600.
    graph.SetFillStyle(i, 1 + i % 15);
    graph.Bar(10 + i * 50, 40, 50 + i * 50, 460);
  }
  std::vector<PaletteColor> palette;
  for (const Rgb& c : graph.Palette()) palette.push_back(PaletteColor{c.r, c.g, c.b});
  for (auto _ : state) {
    auto png = EncodePng(graph.Width(), graph.Height(), graph.Pixels(), palette);
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_PngSnapshot640x480)->Unit(benchmark::kMillisecond);

}  // namespace
