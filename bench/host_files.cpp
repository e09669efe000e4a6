// How long the file work of a chart load takes: finding a mixed-case name and reading
// short CR LF lines.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "document/chart_format.h"
#include "host/host.h"

namespace {

struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pareto-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    std::filesystem::create_directories(path + "/Charts/Sales");
    std::ofstream out(path + "/Charts/Sales/Q1.bar", std::ios::binary);
    for (int i = 0; i < 10000; ++i) out << "Bar label " << i << "\r\n" << i * 1.5 << "\r\n";
  }
  ~Scratch() { std::filesystem::remove_all(path); }
  std::string path;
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
