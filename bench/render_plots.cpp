// Plots drawn in-process (an 80-bar vertical chart, a 20-bar full-page horizontal Pareto
// chart, a 10-slice exploded pie) and `pareto render` of an 80-bar chart as a process,
// also beside gnuplot drawing the same 80 bars.
// Speed goals: each plot under 200 us; the whole `pareto render` under 10 ms and at least
// 10 times faster than gnuplot on the same chart. bench_floor holds it against the floor.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "batch/render_command.h"
#include "eighty_bars.h"
#include "side_by_side.h"
#include "document/chart_document.h"
#include "document/chart_file.h"
#include "host/host.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/horizontal_chart.h"
#include "render/layout.h"
#include "render/png_snapshot.h"
#include "render/vertical_chart.h"
#include "render/video_mode.h"
#include "shell/console/console.h"

namespace {

using bench_support::BarLabel;
using bench_support::BarValue;
using bench_support::Bench;

// Times plot drawing b's chart of count bars on a cleared screen each round.
void TimePlots(benchmark::State& state, Bench& b, void (*plot)(Program&, std::string_view, int, bool, bool),
               std::string_view name, int count) {
  for (auto _ : state) {
    b.graph.ClearDevice();
    plot(b.p, name, count, true, false);
  }
}

void BM_VerticalChart80Bars(benchmark::State& state) {
  Bench b;
  b.Bars(80);
  b.p.chart.IncrementLines = true;
  TimePlots(state, b, PlotVerticalChart, "EIGHTY.BAR", 80);
}
BENCHMARK(BM_VerticalChart80Bars)->Unit(benchmark::kMicrosecond);

// Every 3D bar's side and top faces are flood-filled.
void BM_VerticalChart80Bars3D(benchmark::State& state) {
  Bench b;
  b.p.chart.ThreeD = true;
  b.Bars(80);
  TimePlots(state, b, PlotVerticalChart, "EIGHTY.BAR", 80);
}
BENCHMARK(BM_VerticalChart80Bars3D)->Unit(benchmark::kMicrosecond);

void BM_FullPageParetoChart20Bars(benchmark::State& state) {
  Bench b;
  b.p.chart.Horizontal = b.p.chart.FullPage = b.p.chart.Pareto = true;
  b.Bars(20);
  ChartDocument& c = b.p.chart;
  c.ShowBarPercent = c.CumulativePercent = c.ParetoTotal = c.DataBoxes = true;
  c.SampleSize = 500;
  TimePlots(state, b, PlotHorizontalChart, "PARETO.BAR", 20);
}
BENCHMARK(BM_FullPageParetoChart20Bars)->Unit(benchmark::kMicrosecond);

void BM_ExplodedPie10Slices(benchmark::State& state) {
  Bench b;
  b.p.chart.PieChart = true;
  b.Bars(10);
  b.p.chart.ShowBarPercent = true;
  for (int s = 1; s <= 10; s += 2) b.p.chart.PieExplode[s] = true;
  TimePlots(state, b, PlotVerticalChart, "PIE.BAR", 10);
}
BENCHMARK(BM_ExplodedPie10Slices)->Unit(benchmark::kMicrosecond);

// The PNG picture of a plotted 80-bar chart, as the batch renderer writes it.
void BM_PngOfAChart(benchmark::State& state) {
  Bench b;
  b.Bars(80);
  PlotVerticalChart(b.p, "EIGHTY.BAR", 80, true, false);
  std::vector<PaletteColor> palette;
  for (const Rgb& c : b.graph.Palette()) palette.push_back({c.r, c.g, c.b});
  std::size_t bytes = 0;
  for (auto _ : state) bytes = EncodePng(b.graph.Width(), b.graph.Height(), b.graph.Pixels(), palette).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngOfAChart)->Unit(benchmark::kMicrosecond);

// A scratch folder holding EIGHTY.BAR, a chart of 80 bars.
struct EightyBarChartFolder : bench_support::ScratchFolder {
  EightyBarChartFolder() { bench_support::SaveEightyBarChart(path()); }
};

// Load, plot and PNG out, in this process.
void BM_RenderCommand80Bars(benchmark::State& state) {
  const EightyBarChartFolder chart;
  const std::filesystem::path& folder = chart.path();
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state)
    if (RenderCommand({"EIGHTY.BAR"}) != 0) state.SkipWithError("render failed");
  std::filesystem::current_path(old);
}
BENCHMARK(BM_RenderCommand80Bars)->Unit(benchmark::kMillisecond);

// The whole process: start, load, plot, PNG out.
void BM_RenderProcess80Bars(benchmark::State& state) {
  const std::string binary = std::string(PARETO_BINARY_DIR) + "/src/pareto";
  if (!std::filesystem::exists(binary)) {
    state.SkipWithError("no program binary");
    return;
  }
  const EightyBarChartFolder chart;
  const std::filesystem::path& folder = chart.path();
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      execl(binary.c_str(), binary.c_str(), "render", "EIGHTY.BAR", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("pareto render failed");
  }
}
BENCHMARK(BM_RenderProcess80Bars)->Unit(benchmark::kMillisecond);

using bench_support::TimedRun;

// The 80 bars of EIGHTY.BAR as a gnuplot data file and a script that draws them as a
// titled bar chart with their labels into a 640x480 PNG, the size of pareto's picture.
void WriteGnuplotChart(const std::filesystem::path& folder, std::string_view terminal) {
  std::ofstream data(folder / "eighty.dat");
  for (int i = 1; i <= 80; ++i) data << '"' << BarLabel(i) << "\" " << BarValue(i) << '\n';
  std::ofstream script(folder / "eighty.gp");
  script << "set terminal " << terminal << " size 640,480\n"
         << "set output 'eighty-gnuplot.png'\n"
         << "set title 'EIGHTY BARS'\n"
         << "set style fill solid\n"
         << "set boxwidth 0.8\n"
         << "set xtics rotate by 90 font ',6'\n"
         << "plot 'eighty.dat' using 0:2:xtic(1) with boxes notitle\n";
}

// `pareto render` of EIGHTY.BAR, gnuplot drawing the same bars, and the floor program
// filling them, in turn, so that all meet the same machine; gnuplot's png terminal
// (argument 0) or pngcairo (1). The counters are each one's median time and how many
// times faster pareto is than gnuplot.
void BM_RenderBesideGnuplot80Bars(benchmark::State& state) {
  const EightyBarChartFolder chart;
  WriteGnuplotChart(chart.path(), state.range(0) == 0 ? "png" : "pngcairo");
  if (TimedRun({"gnuplot", "eighty.gp"}, chart.path()) < 0) {
    state.SkipWithError("gnuplot failed or is not installed (Debian package gnuplot-nox)");
    return;
  }
  bench_support::RunSideBySide(state, chart.path(),
                               {{{std::string(PARETO_BINARY_DIR) + "/src/pareto", "render", "EIGHTY.BAR"}},
                                {{"gnuplot", "eighty.gp"}},
                                {{FLOOR_RENDER, "EIGHTY.BAR"}}},
                               {"pareto", "gnuplot", "floor"});
  state.counters.erase("ratio");
  if (state.counters.count("pareto_ms") && state.counters["pareto_ms"] > 0)
    state.counters["times_faster"] = state.counters["gnuplot_ms"] / state.counters["pareto_ms"];
}
BENCHMARK(BM_RenderBesideGnuplot80Bars)->Arg(0)->Arg(1)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
