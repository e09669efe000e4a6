/*
 * Asks whether the chart is to be sorted and, on yes, collects exclusions before it reorders the
 * bars. The questions reuse rows 21 and 22 under the listing. The marks are kept in the chart
 * itself, so they must be complete before SortBars runs.
 */
#include "editing/sort.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "editing/listing.h"
#include "editing/private/screen_text.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

void ClearRow(Console& console, int row) {
  console.GotoXY(1, row);
  console.ClrEol();
}

}  // namespace

void SortCommand(Program& p, int count) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  // Taken before the listing because ListChartData opens no window for an empty chart, and
  // CloseWindow must then be skipped.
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
      if (bar >= 1 && bar <= BarsInTable(count)) {
        ClearRow(console, 21);
        console.Write("Exclude ");
        console.Write(c.BarLabel[bar]);
        console.Write(" (Y/N)? ");
        // Yes flips the mark, so naming an excluded bar a second time takes its mark off again.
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
    SortBars(c, c.BarCount);
  }
  if (listed) CloseWindow(p);
}
