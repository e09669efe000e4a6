// pareto held against the floor: whole processes timed in turn with programs that do only
// the unavoidable part of the same work (floor_render: read the chart, fill the bars,
// encode the PNG; floor_empty: start and end). Each benchmark's counters are the medians
// of its runs in milliseconds and their ratio; the wall time Google Benchmark reports
// covers a whole round of all contenders.
// Aims: `pareto render` of one chart, and of 200 charts in one process, at most 1.0 times
// floor_render doing the same; 200 separate processes at most 5 times one process with
// the 200 charts; start to the first menu and out, headless, at most 1.2 times
// floor_empty; --print of the chart to a LaserJet file no more than its PNG render.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eighty_bars.h"
#include "side_by_side.h"

namespace {

namespace fs = std::filesystem;
using bench_support::Contender;
using bench_support::Median;

const std::string Pareto = std::string(PARETO_BINARY_DIR) + "/src/pareto";

using bench_support::RunSideBySide;

// A scratch folder with EIGHTY.BAR and, for many, C001.BAR... copies of it.
struct ChartFolder : bench_support::ScratchFolder {
  explicit ChartFolder(int copies = 0) {
    bench_support::SaveEightyBarChart(path());
    for (int i = 1; i <= copies; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "C%03d.BAR", i);
      fs::copy_file(path() / "EIGHTY.BAR", path() / name);
      charts.emplace_back(name);
    }
    fs::create_directories(path() / "pareto");
    fs::create_directories(path() / "floor");
  }
  std::vector<std::string> charts;
};

std::vector<std::string> With(std::vector<std::string> command, const std::vector<std::string>& more) {
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

void BM_OneChartBesideFloor(benchmark::State& state) {
  const ChartFolder folder;
  RunSideBySide(state, folder.path(),
                {{{Pareto, "render", "EIGHTY.BAR"}}, {{FLOOR_RENDER, "EIGHTY.BAR"}}}, {"pareto", "floor"});
}
BENCHMARK(BM_OneChartBesideFloor)->Iterations(41)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManyChartsInOneProcessBesideFloor(benchmark::State& state) {
  const ChartFolder folder(200);
  RunSideBySide(state, folder.path(),
                {{With({Pareto, "render", "--out=pareto"}, folder.charts)},
                 {With({FLOOR_RENDER, "--out=floor"}, folder.charts)}},
                {"pareto", "floor"});
}
BENCHMARK(BM_ManyChartsInOneProcessBesideFloor)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 200 charts as 200 processes of one chart each, beside one process of all.
void BM_ManyProcessesBesideOne(benchmark::State& state) {
  const ChartFolder folder(200);
  std::vector<double> many, one;
  for (auto _ : state) {
    double total = 0;
    for (const std::string& chart : folder.charts) {
      const double s = bench_support::TimedRun({Pareto, "render", "--out=pareto", chart}, folder.path());
      if (s < 0) {
        state.SkipWithError("pareto render failed");
        return;
      }
      total += s;
    }
    many.push_back(total);
    const double s = bench_support::TimedRun(With({Pareto, "render", "--out=pareto"}, folder.charts), folder.path());
    if (s < 0) {
      state.SkipWithError("pareto render failed");
      return;
    }
    one.push_back(s);
  }
  state.counters["processes_ms"] = Median(many) * 1e3;
  state.counters["one_process_ms"] = Median(one) * 1e3;
  state.counters["ratio"] = Median(many) / Median(one);
}
BENCHMARK(BM_ManyProcessesBesideOne)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start, the main menu, and out: an empty key script ends the program (code 3) at the
// first key it waits for. A printer is chosen, so no setup runs first.
void BM_HeadlessStartBesideEmpty(benchmark::State& state) {
  const bench_support::ScratchFolder folder;
  std::ofstream(folder.path() / "chrtmode.dat", std::ios::binary) << std::string(181, '\0');
  std::ofstream(folder.path() / "DEVNAME.CNF", std::ios::binary) << "PRN\r\n0\r\n";
  std::ofstream(folder.path() / "vidmode.dat", std::ios::binary) << "1\r\n2\r\n";
  std::ofstream(folder.path() / "none.keys");
  Contender pareto({Pareto, "--display=headless", "--keys=none.keys"}, 3);
  RunSideBySide(state, folder.path(), {pareto, {{FLOOR_EMPTY}}}, {"pareto", "empty"});
}
BENCHMARK(BM_HeadlessStartBesideEmpty)->Iterations(41)->Unit(benchmark::kMillisecond)->UseRealTime();

// The LaserJet entry of the shipped printer files, found along PATH as a user's run
// finds it, beside the PNG render of the same chart.
void BM_PrintBesidePicture(benchmark::State& state) {
  const ChartFolder folder;
  setenv("PARETO_DATA_DIR", (std::string(PARETO_BINARY_DIR) + "/data").c_str(), 1);
  RunSideBySide(state, folder.path(),
                {{{Pareto, "render", "--print=EIGHTY.LJ", "--printer=7", "EIGHTY.BAR"}},
                 {{Pareto, "render", "EIGHTY.BAR"}}},
                {"print", "picture"});
}
BENCHMARK(BM_PrintBesidePicture)->Iterations(41)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
