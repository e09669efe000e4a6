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

void SortBars(Program& p, int count) {
  ChartDocument& c = p.chart;
  const int n = editing::BarsInTable(count);
  if (n <= 1) return;
  // The order of two exchange passes that swap only on a strict difference, first by
  // value (largest first), then by the exclusion mark (unmarked first): bars of equal
  // value keep their order, and each group keeps the value order of the first pass. One
  // stable sort on (mark, value) gives exactly that order.
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (c.BarExcluded[a] != c.BarExcluded[b]) return !c.BarExcluded[a];
    return c.BarValue[a] > c.BarValue[b];
  });
  struct MovingFields {
    double value;
    LabelText label;
    int16_t color, pattern;
    bool excluded;
  };
  std::vector<MovingFields> moved;
  moved.reserve(order.size());
  for (int from : order)
    moved.push_back({c.BarValue[from], std::move(c.BarLabel[from]), c.BarColor[from], c.BarPattern[from],
                     c.BarExcluded[from]});
  for (int to = 1; to <= n; ++to) {
    MovingFields& bar = moved[static_cast<std::size_t>(to - 1)];
    c.BarValue[to] = bar.value;
    c.BarLabel[to] = std::move(bar.label);
    c.BarColor[to] = bar.color;
    c.BarPattern[to] = bar.pattern;
    c.BarExcluded[to] = bar.excluded;
  }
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
