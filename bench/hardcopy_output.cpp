// The three back ends on a 640x480 chart: LaserJet upright, the dot-matrix upright dump
// (aims: under 2 ms each) and the SCODL file of a busy chart (under 5 ms).
#include <benchmark/benchmark.h>

#include "hardcopy/dot_matrix.h"
#include "hardcopy/laserjet.h"
#include "hardcopy/scodl.h"
#include "render/graph/graph.h"

namespace {

// Each of the two charts is drawn on the first call that asks for it and kept for the rest of the
// process, with InGraphics telling whether that has happened. Callers share the one Graph, so
// anything drawn on it later would change the picture the following benchmarks measure.
Graph& Chart(bool busy) {
  static Graph plain, crowded;
  Graph& g = busy ? crowded : plain;
  if (g.InGraphics()) return g;
  g.RegisterBGIdriver(BuiltinDriver::EgaVga);
  g.RegisterBGIfont(BuiltinFont::Triplex);
  int driver = GraphDriverId::Vga, mode = 2;
  g.InitGraph(driver, mode, "");
  const int mx = g.GetMaxX(), my = g.GetMaxY();
  g.SetColor(15);
  g.Rectangle(5, 5, mx - 5, my - 5);
  const int bars = busy ? 80 : 12;
  for (int i = 0; i < bars; ++i) {
    // Style and colour both start at 1, leaving out the empty fill and the background colour.
    // Their cycles of 11 and 15 meet again only after 165 bars, so no two bars of a chart share
    // both.
    g.SetFillStyle(1 + i % 11, 1 + i % 15);  // patterns: many colour changes along a row
    // Multiplying before dividing keeps the rounding from adding up: with mx 639 and 80 bars the
    // last one starts at 30 + 79 * 579 / 80 = 601, where steps of a whole 7 pixels would end at
    // 583.
    const int x = 30 + i * (mx - 60) / bars;
    // With my 479 the tops fall between 119 and 357, above the foot at 449, so no bar turns upside
    // down.
    g.Bar(x, my / 4 + (i * 37) % (my / 2), x + (mx - 60) / bars - 2, my - 30);
  }
  g.SetTextStyle(FontId::Triplex, TextDirection::Horizontal, 4);
  g.OutTextXY(40, 12, "SALES BY REGION 1990");
  return g;
}

ScreenImage Screen(bool busy) { return ScreenOf(Chart(busy)); }

void BM_LaserJetUpright(benchmark::State& state) {
  // Taken ahead of the loop, so that drawing the chart stays out of the timing.
  const ScreenImage screen = Screen(false);
  PrinterDriverRecord printer;
  printer.PrinterName = "HP Laserjet";
  printer.UprightSize = 100;
  QuietMonitor quiet;
  for (auto _ : state) {
    // A new sink each round keeps the output from piling up over the iterations; its growth is
    // part of the measured time.
    ByteSink out;
    LaserJetRaster(screen, printer, true, out, quiet, "");
    benchmark::DoNotOptimize(out.bytes().data());
  }
}
BENCHMARK(BM_LaserJetUpright)->Unit(benchmark::kMicrosecond);

void BM_DotMatrixUpright(benchmark::State& state) {
  const ScreenImage screen = Screen(false);
  PrinterDriverRecord printer;
  printer.PrinterName = "Epson 8-pin";
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the 3 would
  // be read as part of \x1b.
  printer.InitCode = "\x1b" "3\x18";
  printer.GraphicsCode = "\x1bK";
  printer.EndLineCodeA = "\r";
  printer.EndLineCodeB = "\n";
  printer.PinBits = {128, 64, 32, 16, 8, 4, 2, 1};
  // Goes with the eight entries of PinBits, less one.
  printer.PinsMinusOne = 7;
  printer.ModeFlag = true;
  printer.UprightSize = static_cast<int16_t>(state.range(0));
  QuietMonitor quiet;
  for (auto _ : state) {
    ByteSink out;
    DotMatrixDump(screen, printer, true, out, quiet, "");
    benchmark::DoNotOptimize(out.bytes().data());
  }
}
BENCHMARK(BM_DotMatrixUpright)->Arg(639)->Arg(480)->Arg(960)->Unit(benchmark::kMicrosecond);

void BM_ScodlBusyChart(benchmark::State& state) {
  const ScreenImage screen = Screen(true);
  FilmPicture film;
  film.low_density = state.range(0) != 0;
  QuietMonitor quiet;
  for (auto _ : state) {
    ByteSink out;
    ScodlPicture(screen, film, out, quiet, "", 8);
    benchmark::DoNotOptimize(out.bytes().data());
    // Set inside the loop because the sink ends with each round; the last round's size is what
    // gets reported.
    state.counters["bytes"] = static_cast<double>(out.bytes().size());
  }
}
BENCHMARK(BM_ScodlBusyChart)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
