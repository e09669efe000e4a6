// The graphics screen as the terminal display shows it: the block-symbol picture of a
// plotted chart with its texts, at 80x25 and at 200x60, and the sixel and kitty images
// of the same chart at the size an 80x25 terminal of 10x20-pixel cells shows.
// Speed goal: each under 5 ms, so that a redraw after a resize is instant.
#include <benchmark/benchmark.h>

#include <vector>

#include "display/private/pixel_picture.h"
#include "display/private/symbol_picture.h"
#include "eighty_bars.h"
#include "render/vertical_chart.h"

namespace {

// A 40-bar chart with titles, values, labels and notes, plotted once on a VGA screen.
struct PlottedChart {
  PlottedChart() {
    b.p.chart.VerticalTitle = "UNITS";
    b.p.chart.IncrementLines = true;
    b.Bars(40);
    PlotVerticalChart(b.p, "FORTY.BAR", 40, true, false);
    pixels.assign(b.graph.Pixels(), b.graph.Pixels() + static_cast<std::size_t>(b.graph.Width()) * b.graph.Height());
  }
  SymbolSource Source() const {
    SymbolSource s;
    s.pixels = pixels;
    s.width = b.graph.Width();
    s.height = b.graph.Height();
    for (int v = 0; v < 16; ++v) s.pc_of_value[static_cast<std::size_t>(v)] = static_cast<uint8_t>(v);
    s.texts = &b.graph.Texts();
    s.cell_height = b.graph.TextRowHeight();
    return s;
  }
  bench_support::Bench b;
  std::vector<uint8_t> pixels;
};

void BM_SymbolPicture(benchmark::State& state) {
  static const PlottedChart chart;
  const SymbolSource source = chart.Source();
  SymbolPicture picture;
  for (auto _ : state) {
    picture.Draw(source, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), SymbolStyle{});
    benchmark::DoNotOptimize(picture.At(0, 0));
  }
}
BENCHMARK(BM_SymbolPicture)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMillisecond);

void BM_SixelPicture(benchmark::State& state) {
  static const PlottedChart chart;
  for (auto _ : state) {
    const std::string sixels = SixelPicture(chart.pixels, chart.b.graph.Width(), chart.b.graph.Height(), 670, 500, 0);
    benchmark::DoNotOptimize(sixels.data());
  }
}
BENCHMARK(BM_SixelPicture)->Unit(benchmark::kMillisecond);

void BM_KittyPicture(benchmark::State& state) {
  static const PlottedChart chart;
  for (auto _ : state) {
    const std::string image = KittyPicture(chart.pixels, chart.b.graph.Width(), chart.b.graph.Height(), 67, 25, false);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_KittyPicture)->Unit(benchmark::kMillisecond);

}  // namespace
