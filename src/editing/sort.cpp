#include "editing/sort.h"

#include <utility>

#include "editing/listing.h"
#include "editing/private/screen_text.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

void SwapBars(ChartDocument& c, int a, int b) {
  std::swap(c.BarValue[a], c.BarValue[b]);
  std::swap(c.BarLabel[a], c.BarLabel[b]);
  std::swap(c.BarColor[a], c.BarColor[b]);
  std::swap(c.BarPattern[a], c.BarPattern[b]);
  std::swap(c.BarExcluded[a], c.BarExcluded[b]);
}

void ClearRow(Console& console, int row) {
  console.GotoXY(1, row);
  console.ClrEol();
}

}  // namespace

void SortBars(Program& p, int count) {
  ChartDocument& c = p.chart;
  const int n = editing::BarsInTable(count);
  // Both passes are exchange sorts that swap only on a strict difference, so bars of
  // equal value and bars of equal mark keep their order: the second pass leaves each
  // group in the value order of the first.
  for (int sweep = 1; sweep < n; ++sweep)
    for (int j = 1; j < n; ++j)
      if (c.BarValue[j + 1] > c.BarValue[j]) SwapBars(c, j, j + 1);
  for (int sweep = 1; sweep < n; ++sweep)
    for (int j = 1; j < n; ++j)
      if (!c.BarExcluded[j + 1] && c.BarExcluded[j]) SwapBars(c, j, j + 1);
}

void SortCommand(Program& p, int count) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  const bool listed = c.BarCount >= 1;
  ListChartData(p);
  ClearRow(console, 21);
  console.Write("Sort? (Y/N): ");
  c.Pareto = AskYesNo(p, true);
  ClearRow(console, 22);
  if (c.Pareto) {
    console.Write("Exclude some bars from sort? (Y/N): ");
    bool again = AskYesNo(p, false);
    while (again) {
      ClearRow(console, 22);
      ClearRow(console, 21);
      console.Write("Label number to exclude from sort: ");
      int16_t bar = 0;
      ReadIntegerAt(p, bar, console.WhereX(), console.WhereY());
      if (bar >= 1 && bar <= editing::BarsInTable(count)) {
        ClearRow(console, 21);
        console.Write("Exclude ");
        console.Write(c.BarLabel[bar]);
        console.Write(" (Y/N)? ");
        if (AskYesNo(p, false)) c.BarExcluded[bar] = !c.BarExcluded[bar];
      } else {
        ErrorBeep(p);
      }
      ClearRow(console, 21);
      console.Write("Exclude anoter label? (Y/N) ");
      again = AskYesNo(p, true);
    }
    console.WriteLn();
    console.Write("Sorting...");
    SortBars(p, c.BarCount);
  }
  if (listed) CloseWindow(p);
}
