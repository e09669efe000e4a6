// The graphics screen as the terminal display shows it: the block-symbol picture of a
// plotted chart with its texts, at 80x25 and at 200x60, and the sixel and kitty images
// of the same chart at the size an 80x25 terminal of 10x20-pixel cells shows.
// Speed goal: each under 5 ms, so that a redraw after a resize is instant.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

#include "display/private/pixel_picture.h"
#include "display/private/symbol_picture.h"
#include "document/chart_document.h"
#include "host/host.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/layout.h"
#include "render/vertical_chart.h"
#include "render/video_mode.h"
#include "shell/console/console.h"

namespace {

// A 40-bar chart with titles, values, labels and notes, plotted once on a VGA screen.
struct PlottedChart {
  PlottedChart() : host(std::filesystem::temp_directory_path().string()), p(console, graph, host) {
    RegisterGraphics(p);
    int driver = GraphDriverId::Detect, mode = 0;
    graph.InitGraph(driver, mode, "");
    p.render.VideoMode = 2;
    graph.SetGraphMode(2);
    p.shell.BatchLoad = true;
    ResetDocument(p.chart);
    ChartDocument& c = p.chart;
    c.TopTitle = "FORTY BARS";
    c.SecondTitle = "a benchmark";
    c.VerticalTitle = "UNITS";
    c.Note1 = "note";
    c.IncrementLines = true;
    for (int i = 1; i <= 40; ++i) {
      c.BarValue[i] = 5 + (i * 37) % 100;
      c.BarLabel[i] = "BAR " + std::to_string(i);
      c.BarColor[i] = static_cast<int16_t>(1 + i % 15);
      c.BarPattern[i] = static_cast<int16_t>(1 + i % 11);
    }
    c.BarCount = 40;
    ResetLayout(p, true, 40);
    PlotVerticalChart(p, "FORTY.BAR", 40, true, false);
    pixels.assign(graph.Pixels(), graph.Pixels() + static_cast<std::size_t>(graph.Width()) * graph.Height());
  }
  SymbolSource Source() const {
    SymbolSource s;
    s.pixels = pixels;
    s.width = graph.Width();
    s.height = graph.Height();
    for (int v = 0; v < 16; ++v) s.pc_of_value[static_cast<std::size_t>(v)] = static_cast<uint8_t>(v);
    s.texts = &graph.Texts();
    s.cell_height = graph.TextRowHeight();
    return s;
  }
  Console console;
  Graph graph;
  Host host;
  Program p;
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
    const std::string sixels = SixelPicture(chart.pixels, chart.graph.Width(), chart.graph.Height(), 670, 500, 0);
    benchmark::DoNotOptimize(sixels.data());
  }
}
BENCHMARK(BM_SixelPicture)->Unit(benchmark::kMillisecond);

void BM_KittyPicture(benchmark::State& state) {
  static const PlottedChart chart;
  for (auto _ : state) {
    const std::string image = KittyPicture(chart.pixels, chart.graph.Width(), chart.graph.Height(), 67, 25, false);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_KittyPicture)->Unit(benchmark::kMillisecond);

}  // namespace
