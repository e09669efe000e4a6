// The bar sort that every Pareto plot runs first (aim: 80 bars under 50 microseconds),
// and the edit menu's passes: draw, read a number, carry out a toggle (aim: a pass under
// 100 microseconds).
#include <benchmark/benchmark.h>

#include "document/chart_document.h"
#include "editing/edit_menu.h"
#include "bare_program.h"
#include "program.h"

namespace {

// Values in an order that makes every sweep swap: ascending, with every fifth excluded.
void FillBars(ChartDocument& c) {
  for (int i = 1; i <= MaxBars; ++i) {
    c.BarValue[i] = i * 1.5;
    c.BarLabel[i] = "LABEL " + std::to_string(i);
    c.BarExcluded[i] = i % 5 == 0;
  }
  c.BarCount = MaxBars;
}

void SortEightyBars(benchmark::State& state) {
  bench_support::BareProgram bare;
  Program& p = bare.p;
  for (auto _ : state) {
    state.PauseTiming();
    FillBars(p.chart);
    state.ResumeTiming();
    SortBars(p.chart, MaxBars);
    benchmark::DoNotOptimize(p.chart.BarValue[1]);
  }
}
BENCHMARK(SortEightyBars);

// Two passes a round: "8" and Enter switch plot zeros, then the menu is drawn again and
// Esc leaves it.
void EditMenuToggle(benchmark::State& state) {
  bench_support::BareProgram bare;
  Program& p = bare.p;
  FillBars(p.chart);
  for (auto _ : state) {
    for (uint8_t key : {uint8_t{'8'}, uint8_t{13}, uint8_t{27}}) bare.console.PushKey(key);
    EditMenu(p);
    benchmark::DoNotOptimize(p.chart.PlotZeros);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(EditMenuToggle);

}  // namespace
