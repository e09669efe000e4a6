// Speed goals: a full-screen patterned Bar at 640x480 under 100 us; 10,000 short lines
// under 1 ms; one line of stroked text under 20 us; FloodFill of 300x300 under 1 ms.
// The operations the charts lean on are measured too: narrow patterned bars, bitmap
// text both ways, and pie slices (ten of them make a pie, which should take under
// 200 us with its texts).
#include <benchmark/benchmark.h>

#include <string>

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

// The bars of an 80-bar chart: 5 pixels wide, up to 300 high, every pattern.
void BM_EightyNarrowPatternedBars(benchmark::State& state) {
  Graph g = Vga640x480();
  for (auto _ : state) {
    for (int i = 0; i < 80; ++i) {
      g.SetFillStyle(1 + i % 11, 1 + i % 15);
      g.Bar(70 + i * 7, 400 - (i * 37) % 300, 74 + i * 7, 400);
    }
    benchmark::DoNotOptimize(g.Pixels());
  }
}
BENCHMARK(BM_EightyNarrowPatternedBars)->Unit(benchmark::kMicrosecond);

// 80 labels of the default font, as a chart's bar labels stand (argument 1: reading upwards).
void BM_EightyBitmapLabels(benchmark::State& state) {
  Graph g = Vga640x480();
  g.SetTextStyle(FontId::Default, static_cast<int>(state.range(0)), 1);
  g.SetTextJustify(Justify::Right, Justify::Top);
  for (auto _ : state) {
    for (int i = 0; i < 80; ++i) g.OutTextXY(70 + i * 7, 410, "BAR " + std::to_string(i + 1));
    benchmark::DoNotOptimize(g.Pixels());
  }
}
BENCHMARK(BM_EightyBitmapLabels)->Arg(TextDirection::Horizontal)->Arg(TextDirection::Vertical)->Unit(benchmark::kMicrosecond);

// One patterned slice of a pie of radius 200 on the 640x480 screen, of the given angle.
void BM_PieSlice(benchmark::State& state) {
  Graph g = Vga640x480();
  g.SetFillStyle(FillStyleId::Hatch, 3);
  g.SetColor(14);
  const int sweep = static_cast<int>(state.range(0));
  for (auto _ : state) {
    g.PieSlice(320, 240, 20, 20 + sweep, 200);
    benchmark::DoNotOptimize(g.Pixels());
  }
}
BENCHMARK(BM_PieSlice)->Arg(36)->Arg(120)->Arg(270)->Arg(360)->Unit(benchmark::kMicrosecond);

}  // namespace
