// PDF, SVG and four-times PNG pictures of an 80-bar chart: whole `pareto render`
// processes beside gnuplot drawing the same 80 bars with its cairo terminals (pdfcairo,
// svg, pngcairo at the same size), run in turn so that both meet the machine alike; and
// the chart's recording drawn again in-process, the replay and cairo's writers alone.
// Speed goal: each whole process at least 3 times faster than gnuplot's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eighty_bars.h"
#include "picture/picture.h"
#include "render/vertical_chart.h"
#include "side_by_side.h"

namespace {

using bench_support::TimedRun;

struct Format {
  const char* name;              // pareto's --format
  std::vector<std::string> extra;  // more of pareto's options
  const char* terminal;          // gnuplot's
  const char* output;
};

const Format Formats[] = {
    {"pdf", {}, "pdfcairo size 6.667in,5in", "eighty-gnuplot.pdf"},
    {"svg", {}, "svg size 640,480", "eighty-gnuplot.svg"},
    {"png", {"--scale=4"}, "pngcairo size 2560,1920", "eighty-gnuplot.png"},
};

// The 80 bars as gnuplot data and a script drawing them as a titled bar chart with
// their labels.
void WriteGnuplotChart(const std::filesystem::path& folder, const Format& format) {
  std::ofstream data(folder / "eighty.dat");
  for (int i = 1; i <= 80; ++i) data << '"' << bench_support::BarLabel(i) << "\" " << bench_support::BarValue(i) << '\n';
  std::ofstream script(folder / "eighty.gp");
  script << "set terminal " << format.terminal << "\n"
         << "set output '" << format.output << "'\n"
         << "set title 'EIGHTY BARS'\n"
         << "set style fill solid\n"
         << "set boxwidth 0.8\n"
         << "set xtics rotate by 90 font ',6'\n"
         << "plot 'eighty.dat' using 0:2:xtic(1) with boxes notitle\n";
}

void BM_PictureBesideGnuplot80Bars(benchmark::State& state) {
  const Format& format = Formats[state.range(0)];
  state.SetLabel(format.name);
  const bench_support::ScratchFolder folder;
  bench_support::SaveEightyBarChart(folder.path());
  WriteGnuplotChart(folder.path(), format);
  if (TimedRun({"gnuplot", "eighty.gp"}, folder.path()) < 0) {
    state.SkipWithError("gnuplot failed or is not installed (Debian package gnuplot-nox)");
    return;
  }
  std::vector<std::string> pareto = {std::string(PARETO_BINARY_DIR) + "/src/pareto", "render",
                                     std::string("--format=") + format.name};
  pareto.insert(pareto.end(), format.extra.begin(), format.extra.end());
  pareto.push_back("EIGHTY.BAR");
  bench_support::RunSideBySide(state, folder.path(), {{pareto}, {{"gnuplot", "eighty.gp"}}}, {"pareto", "gnuplot"});
  state.counters.erase("ratio");
  if (state.counters.count("pareto_ms") && state.counters["pareto_ms"] > 0)
    state.counters["times_faster"] = state.counters["gnuplot_ms"] / state.counters["pareto_ms"];
}
BENCHMARK(BM_PictureBesideGnuplot80Bars)->DenseRange(0, 2)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 80-bar chart's recording as a PDF, an SVG and a four-times indexed picture.
void BM_Replay80Bars(benchmark::State& state) {
  bench_support::Bench b;
  b.Bars(80);
  b.graph.StartRecording();
  b.graph.ClearDevice();
  PlotVerticalChart(b.p, "EIGHTY.BAR", 80, true, false);
  const PictureScreen screen = ScreenPictureOf(b.graph);
  if (!CairoAvailable()) {
    state.SkipWithError(std::string(CairoMissingMessage).c_str());
    return;
  }
  PictureOptions four_times;
  four_times.scale = 4;
  std::size_t bytes = 0;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: bytes = DrawPdf({screen}, PictureOptions{}).size(); break;
      case 1: bytes = DrawSvg(screen, PictureOptions{}).size(); break;
      default: bytes = DrawIndexed(screen, four_times).pixels.size(); break;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel(state.range(0) == 0 ? "pdf" : state.range(0) == 1 ? "svg" : "4x indexed");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Replay80Bars)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
