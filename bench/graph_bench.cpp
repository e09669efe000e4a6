// Speed goals: a full-screen patterned Bar at 640x480 under 100 us; 10,000 short lines
// under 1 ms; one line of stroked text under 20 us; FloodFill of 300x300 under 1 ms.
#include <benchmark/benchmark.h>

#include "render/graph/graph.h"

namespace {

Graph Vga640x480() {
  Graph g(Adapter::Vga);
  g.RegisterBGIdriver(BuiltinDriver::EgaVga);
  for (BuiltinFont f : {BuiltinFont::Gothic, BuiltinFont::SansSerif, BuiltinFont::Small, BuiltinFont::Triplex})
    g.RegisterBGIfont(f);
  int driver = GraphDriverId::Detect, mode = 0;
  g.InitGraph(driver, mode, "");
  return g;
}

void BM_FullScreenPatternedBar(benchmark::State& state) {
  Graph g = Vga640x480();
  g.SetFillStyle(FillStyleId::CrossHatch, 5);
  for (auto _ : state) {
    g.Bar(0, 0, 639, 479);
    benchmark::DoNotOptimize(g.Pixels());
  }
}
BENCHMARK(BM_FullScreenPatternedBar)->Unit(benchmark::kMicrosecond);

void BM_TenThousandShortLines(benchmark::State& state) {
  Graph g = Vga640x480();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      const int x = (i * 37) % 620, y = (i * 91) % 460;
      g.Line(x, y, x + (i % 13), y + (i % 7) - 3);
    }
    benchmark::DoNotOptimize(g.Pixels());
  }
}
BENCHMARK(BM_TenThousandShortLines)->Unit(benchmark::kMicrosecond);

void BM_StrokedTextLine(benchmark::State& state) {
  Graph g = Vga640x480();
  g.SetTextStyle(static_cast<int>(state.range(0)), TextDirection::Horizontal, 8);
  g.SetTextJustify(Justify::Centre, Justify::Bottom);
  for (auto _ : state) {
    g.OutTextXY(320, 40, "Defects by Cause, First Quarter");
    benchmark::DoNotOptimize(g.Pixels());
  }
}
BENCHMARK(BM_StrokedTextLine)
    ->Arg(FontId::Small)
    ->Arg(FontId::Triplex)
    ->Arg(FontId::SansSerif)
    ->Arg(FontId::Gothic)
    ->Unit(benchmark::kMicrosecond);

void BM_FloodFill300x300(benchmark::State& state) {
  Graph g = Vga640x480();
  g.SetColor(15);
  g.Rectangle(99, 49, 400, 350);
  g.SetFillStyle(FillStyleId::Interleave, 15);  // the fill colour is the border colour
  for (auto _ : state) {
    g.FloodFill(200, 200, 15);
    state.PauseTiming();
    g.SetFillStyle(FillStyleId::Empty, 0);
    g.Bar(100, 50, 399, 349);
    g.SetFillStyle(FillStyleId::Interleave, 15);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FloodFill300x300)->Unit(benchmark::kMicrosecond);

}  // namespace
