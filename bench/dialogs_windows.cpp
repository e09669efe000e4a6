// Opening and closing a framed window: two whole-screen copies and a frame. Every dialog
// pays this once per question, so a pair should stay under 2 microseconds.
#include <benchmark/benchmark.h>

#include "bare_program.h"
#include "program.h"
#include "shell/dialogs/windows.h"

namespace {

void OpenAndCloseWindow(benchmark::State& state) {
  bench_support::BareProgram bare;
  Program& p = bare.p;
  InitWindows(p);
  for (auto _ : state) {
    OpenWindow(p, 10, 8, 70, 18, Color::White, Color::Red, true);
    CloseWindow(p);
    benchmark::DoNotOptimize(bare.console.ScreenMemory().data());
  }
}
BENCHMARK(OpenAndCloseWindow);

void NestedSevenDeep(benchmark::State& state) {
  bench_support::BareProgram bare;
  Program& p = bare.p;
  InitWindows(p);
  for (auto _ : state) {
    for (int i = 0; i < MaxWindows; ++i) OpenWindow(p, 1 + i, 1 + i, 74 + i, 18 + i, 15, i, true);
    for (int i = 0; i < MaxWindows; ++i) CloseWindow(p);
    benchmark::DoNotOptimize(bare.console.ScreenMemory().data());
  }
}
BENCHMARK(NestedSevenDeep);

}  // namespace
