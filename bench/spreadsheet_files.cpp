// The spreadsheet tables of an 80-bar chart: the CSV table written and read in memory and
// through a real folder, and the XLSX workbook made. Aim: each under 1 ms apart from the
// file system's own time (the workbook is put together by its library in a scratch file,
// which the in-memory figure includes).
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "document/csv_format.h"
#include "document/xlsx_format.h"
#include "host/host.h"
#include "scratch_folder.h"

namespace {

using bench_support::ScratchFolder;

// 80 bars with labels of 40 characters that need quoting, a Pareto chart.
ChartDocument FullChart() {
  ChartDocument c;
  ResetDocument(c);
  c.TopTitle = "Defects by cause";
  c.BarCount = MaxBars;
  for (int i = 1; i <= MaxBars; ++i) {
    c.BarValue[i] = 1000.0 / i;
    c.BarLabel[i] = "Cause, \"" + std::string(28, 'L') + "\" " + std::to_string(1000 + i);
    c.BarColor[i] = static_cast<int16_t>(i % 16);
    c.BarPattern[i] = static_cast<int16_t>(i % 11);
  }
  c.Decimals = 2;
  c.Pareto = true;
  return c;
}

void BM_CsvText80(benchmark::State& state) {
  const ChartDocument c = FullChart();
  for (auto _ : state) benchmark::DoNotOptimize(CsvText(c, MaxBars));
}
BENCHMARK(BM_CsvText80);

void BM_ReadCsv80(benchmark::State& state) {
  const std::string text = CsvText(FullChart(), MaxBars);
  for (auto _ : state) {
    const CsvResult r = ReadCsv(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    benchmark::DoNotOptimize(r.table.bars.size());
  }
}
BENCHMARK(BM_ReadCsv80);

void BM_SaveCsvFile80(benchmark::State& state) {
  const ScratchFolder scratch;
  Host host(scratch.text());
  const ChartDocument c = FullChart();
  for (auto _ : state) {
    TextFile file = host.CreateText("FULL.CSV");
    file.Write(CsvText(c, MaxBars));
    file.Close();
  }
}
BENCHMARK(BM_SaveCsvFile80);

void BM_ReadCsvFile80(benchmark::State& state) {
  const ScratchFolder scratch;
  Host host(scratch.text());
  TextFile file = host.CreateText("FULL.CSV");
  file.Write(CsvText(FullChart(), MaxBars));
  file.Close();
  for (auto _ : state) benchmark::DoNotOptimize(ReadCsvFile(host, "FULL.CSV").table.bars.size());
}
BENCHMARK(BM_ReadCsvFile80);

void BM_XlsxWorkbook80(benchmark::State& state) {
  const ChartDocument c = FullChart();
  std::string why;
  for (auto _ : state) benchmark::DoNotOptimize(XlsxWorkbook(c, MaxBars, why).size());
  if (!why.empty()) state.SkipWithError(why.c_str());
}
BENCHMARK(BM_XlsxWorkbook80);

}  // namespace
