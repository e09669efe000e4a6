// How long the file work of a chart load takes: finding a mixed-case name and reading
// short CR LF lines.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "document/chart_format.h"
#include "host/host.h"
#include "scratch_folder.h"

namespace {

// A folder with Charts/Sales/Q1.bar: 10000 bars of short CR LF lines.
struct Scratch : bench_support::ScratchFolder {
  Scratch() : path(text()) {
    std::filesystem::create_directories(path + "/Charts/Sales");
    std::ofstream out(path + "/Charts/Sales/Q1.bar", std::ios::binary);
    for (int i = 0; i < 10000; ++i) out << "Bar label " << i << "\r\n" << i * 1.5 << "\r\n";
  }
  const std::string path;
};

void BM_ResolveMixedCase(benchmark::State& state) {
  Scratch scratch;
  Host host(scratch.path);
  for (auto _ : state) benchmark::DoNotOptimize(host.ResolvePath("CHARTS\\SALES\\Q1.BAR"));
}
BENCHMARK(BM_ResolveMixedCase);

void BM_ReadChartLines(benchmark::State& state) {
  Scratch scratch;
  Host host(scratch.path);
  for (auto _ : state) {
    TextFile file = host.OpenText("Charts/Sales/Q1.bar");
    std::size_t chars = 0;
    while (!file.Eof()) chars += file.ReadLine(80).size();
    file.Close();
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ReadChartLines);

}  // namespace
