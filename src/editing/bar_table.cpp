#include "editing/bar_table.h"

#include <string>

#include "editing/bar_dialogs.h"
#include "editing/data_entry.h"
#include "editing/listing.h"
#include "editing/private/peer_calls.h"
#include "editing/private/screen_text.h"
#include "numbers/number_text.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/line_editor.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

using editing::ReadIntegerAtCursor;

std::string Number(int n) { return FormatInteger(n); }

// Bar to takes the fields that move with a bar when bars are inserted or deleted.
void CopyBar(ChartDocument& c, int to, int from) {
  c.BarValue[to] = c.BarValue[from];
  c.BarLabel[to] = c.BarLabel[from];
  c.BarColor[to] = c.BarColor[from];
  c.BarPattern[to] = c.BarPattern[from];
  c.BarBreakout[to] = c.BarBreakout[from];
}

// The listing, then the framed question row under it. Returns whether the listing opened
// a window of its own.
bool OpenBarQuestion(Program& p) {
  const bool listed = p.chart.BarCount >= 1;
  ListChartData(p);
  p.console.TextColor(Color::White);
  OpenWindow(p, 1, 22, 79, 25, Color::White, Color::Red, true);
  p.console.TextColor(Color::White);
  return listed;
}

void CloseBarQuestion(Program& p, bool listed) {
  CloseWindow(p);
  if (listed) CloseWindow(p);
}

// The question on the question row and the bar number typed; a number outside the
// chart's bars is refused with the error beep and closes the question: 0.
int16_t AskBarNumber(Program& p, std::string_view question, bool listed) {
  p.console.Write(question);
  int16_t n = 0;
  ReadIntegerAtCursor(p, n);
  if (n >= 1 && n <= BarsInTable(p.chart.BarCount)) return n;
  ErrorBeep(p);
  CloseBarQuestion(p, listed);
  return 0;
}

// What became of bar n and its label, then a key closes the question.
void EndBarQuestion(Program& p, int n, const LabelText& label, std::string_view done, bool listed) {
  Console& console = p.console;
  console.WriteLn();
  console.Write("Bar " + Number(n) + " Label " + label.str() + " " + std::string(done) + ". Press any key...");
  editing::WaitForAnyKey(p);
  console.TextColor(Color::White);
  console.TextBackground(Color::Blue);
  CloseBarQuestion(p, listed);
}

}  // namespace

void DeleteBar(Program& p) {
  ChartDocument& c = p.chart;
  int16_t& count = c.BarCount;
  const bool listed = OpenBarQuestion(p);
  const int16_t n = AskBarNumber(p, "Bar Number to Delete: ", listed);
  if (n == 0) return;
  c.Saved = false;
  const LabelText label = c.BarLabel[n];
  // Each bar takes the one after it; the slot after the chart, the first free one, fills
  // the freed last place. A full table has no such slot: its last place stays as it was.
  for (int i = n; i <= count && i < MaxBars; ++i) CopyBar(c, i, i + 1);
  --count;
  EndBarQuestion(p, n, label, "Deleted", listed);
}

void InsertBar(Program& p) {
  ChartDocument& c = p.chart;
  int16_t& count = c.BarCount;
  Console& console = p.console;
  if (count >= MaxBars) {  // no slot for one more bar
    ErrorBeep(p);
    return;
  }
  const bool listed = OpenBarQuestion(p);
  const int16_t n = AskBarNumber(p, "Insert after Bar #: ", listed);
  if (n == 0) return;
  c.Saved = false;
  ++count;
  for (int i = count; i >= n + 1; --i) CopyBar(c, i, i - 1);
  const int m = n + 1;

  console.WriteLn();
  console.Write("Bar value " + Number(m) + " : ");
  ReadRealAt(p, c.BarValue[m], console.WhereX(), console.WhereY());
  console.WriteLn();
  console.Write("Bar label " + Number(m) + " : ");
  c.BarLabel[m].clear();
  EditLine(p, c.BarLabel[m], c.Horizontal ? HorizontalLabelWidth : VerticalLabelWidth, console.WhereX(),
           console.WhereY(), TextChars, EditExitKeys);

  console.ClrScr();
  ShowColorNumbers(p, 1);
  console.TextColor(Color::White);
  console.WriteLn();
  console.Write("Bar color " + Number(m) + " : ");
  ReadIntegerAtCursor(p, c.BarColor[m]);

  console.ClrScr();
  for (;;) {
    console.Write("Bar Pattern (1..10): ");
    ReadIntegerAtCursor(p, c.BarPattern[m]);
    const bool in_range = c.BarPattern[m] >= 1 && c.BarPattern[m] <= MaxPatternNumber;
    if (!in_range) ErrorBeep(p);
    console.WriteLn();
    if (in_range) break;
  }
  EndBarQuestion(p, m, c.BarLabel[m], "Inserted", listed);
}

void ExplodePieSlices(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  const bool listed = c.BarCount >= 1;
  ListChartData(p);
  console.WriteLn();
  if (c.PieChart) {
    console.Write("Explode a pie slice? (Y/N): ");
    bool again = AskYesNo(p, false);
    while (again) {
      int16_t slice = 1;
      do {
        console.WriteLn();
        console.Write("Number to explode? (1.." + Number(c.BarCount) + "): ");
        ReadIntegerAtCursor(p, slice);
        if (slice < 1 || slice > MaxExplodedSlices) ErrorBeep(p);  // only 15 slices are kept
      } while (slice < 1 || slice > MaxExplodedSlices);
      c.PieExplode[slice] = !c.PieExplode[slice];
      console.WriteLn();
      console.Write("Explode another? (Y/N): ");
      again = AskYesNo(p, false);
    }
  }
  if (listed) CloseWindow(p);
}
