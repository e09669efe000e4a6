// How long the chart files of an 80-bar chart take: saving and loading the .BAR file and
// writing the DIF export. Aims: under 100 microseconds each. A save to a real folder also
// waits for the disk (the new file is flushed before it replaces the old one), so the
// writer alone is measured too, to the NUL device.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "document/chart_file.h"
#include "document/chart_format.h"
#include "document/dif.h"
#include "bare_program.h"
#include "host/host.h"
#include "scratch_folder.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"

namespace {

using bench_support::ScratchFolder;

// A program with a full chart: 80 bars with labels of 40 characters, every text filled.
struct FullChart : bench_support::BareProgram {
  explicit FullChart(const std::string& folder) : BareProgram(folder) {
    ChartDocument& c = p.chart;
    ResetDocument(c);
    c.TopTitle = std::string(80, 'T');
    c.SecondTitle = c.VerticalTitle = c.YAxisLabel = c.LabelDescription = std::string(80, 'S');
    c.Note1 = c.Note2 = c.Note3 = c.Note4 = std::string(80, 'N');
    c.BarCount = MaxBars;
    for (int i = 1; i <= MaxBars; ++i) {
      c.BarValue[i] = 1000.0 / i;
      c.BarLabel[i] = std::string(36, 'L') + std::to_string(1000 + i);
      c.BarColor[i] = static_cast<int16_t>(i % 16);
      c.BarPattern[i] = static_cast<int16_t>(i % 12);
    }
    c.Decimals = 2;
    c.PieChart = true;
    c.FilenameStamp = true;
    c.TotalEntered = true;
    c.Total = 12345.678;
    c.LeftMargin = 70, c.TopMargin = 60, c.RightMargin = 600, c.BottomMargin = 400;
  }
  void Save(std::string_view name) {
    Text80 n = name;
    const ChartDocument& c = p.chart;
    SaveChartFile(p, c.BarCount, c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin, n, false, false);
  }
};

void BM_WriteChartLines80(benchmark::State& state) {
  const ScratchFolder scratch;
  FullChart chart(scratch.text());
  for (auto _ : state) {
    TextFile file = chart.host.CreateText("NUL");
    WriteChartLines(chart.p, file, MaxBars, 70, 60, 600, 400, false);
    file.Close();
  }
}
BENCHMARK(BM_WriteChartLines80);

void BM_SaveChartFile80(benchmark::State& state) {
  const ScratchFolder scratch;
  FullChart chart(scratch.text());
  for (auto _ : state) chart.Save("FULL.BAR");
}
BENCHMARK(BM_SaveChartFile80);

void BM_LoadChartFile80(benchmark::State& state) {
  const ScratchFolder scratch;
  FullChart chart(scratch.text());
  chart.Save("FULL.BAR");
  for (auto _ : state) {
    Text80 name = "FULL";
    LoadChartFile(chart.p, true, false, name, chart.p.chart.BarCount);
    benchmark::DoNotOptimize(chart.p.chart.BarCount);
  }
}
BENCHMARK(BM_LoadChartFile80);

void BM_SaveDifFile80(benchmark::State& state) {
  const ScratchFolder scratch;
  FullChart chart(scratch.text());
  for (auto _ : state) SaveDifFile(chart.p, MaxBars, "FULL.DIF");
}
BENCHMARK(BM_SaveDifFile80);

void BM_SaveDifFile80ToNul(benchmark::State& state) {
  const ScratchFolder scratch;
  FullChart chart(scratch.text());
  for (auto _ : state) SaveDifFile(chart.p, MaxBars, "NUL.DIF");
}
BENCHMARK(BM_SaveDifFile80ToNul);

}  // namespace
