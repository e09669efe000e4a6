/*
 * Runs short console dialogs that read each answer straight into the chart's own fields, so there
 * is no working copy to throw away. Where a range is enforced, a loop asks again until the stored
 * answer fits. Dialogs that first show the bar listing close its window on the way out, and the
 * pattern dialog also leaves text mode for the graphics screen and returns.
 */
#include "editing/bar_dialogs.h"

#include <algorithm>
#include <cmath>

#include "editing/listing.h"
#include "editing/message_line.h"
#include "editing/private/peer_calls.h"
#include "editing/private/screen_text.h"
#include "numbers/arith.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

using editing::ReadIntegerAtCursor;
using editing::WriteAt;

// Leaves the cursor in column 1, so the caller can write its prompt at once.
void ClearRow(Console& console, int row) {
  console.GotoXY(1, row);
  console.ClrEol();
}

// Rows of the listing window where the range of bars is asked: its last row.
constexpr int RangePromptRow = 23;

// The prompt arrives open-ended, as in "(1 through ", and the bar count completes it. The chart
// must have at least one bar, or no answer could end the loop.
int16_t AskBarNumber(Program& p, const char* prompt) {
  Console& console = p.console;
  const int count = BarsInTable(p.chart.BarCount);
  int16_t bar = 1;
  do {
    ClearRow(console, RangePromptRow);
    console.Write(prompt);
    console.Write(FormatInteger(p.chart.BarCount));
    console.Write(" : ");
    ReadIntegerAtCursor(p, bar);
  } while (bar < 1 || bar > count);
  return bar;
}

}  // namespace

void EditBarValues(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  c.Saved = false;
  // The listing opens a window only when there are bars, so this decides whether one is closed at
  // the end.
  const bool listed = c.BarCount >= 1;
  ListChartData(p);
  console.WriteLn();
  console.Write("Edit Values? (Y/N): ");
  if (AskYesNo(p, true)) {
    // A bar number out of range leaves this as it was: false in the first pass, which ends the
    // dialog, and true after a yes, which repeats the question.
    bool again = false;
    do {
      ClearMessageLine(p);
      int16_t n = 1;
      console.Write("Which value do you want to change? ");
      ReadIntegerAtCursor(p, n);
      if (n >= 1 && n <= BarsInTable(c.BarCount)) {
        ClearMessageLine(p);
        console.Write("Old value = ");
        console.Write(FormatFixed(c.BarValue[n], 5, c.Decimals));
        console.Write(" - New value? = ");
        ReadRealAt(p, c.BarValue[n], console.WhereX(), console.WhereY());
        ClearMessageLine(p);
        console.Write("Change another value? (Y/N) ");
        again = AskYesNo(p, true);
      }
    } while (again);
  }
  if (listed) CloseWindow(p);
}

// Both bar numbers are asked while the listing is still visible. They are not compared with each
// other: 5 followed by 3 gives an empty range, and no bar is changed.
void SelectBarPatterns(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  // No start bar could be in a range of no bars.
  if (c.BarCount < 1) return;
  ClearMessageLine(p);
  console.Write("Select bar pattern? (Y/N): ");
  if (!AskYesNo(p, true)) return;
  c.Saved = false;
  ListChartData(p);
  const int16_t first = AskBarNumber(p, "Starting bar number to edit? (1 through ");
  const int16_t last = AskBarNumber(p, "Ending bar number to edit? (1 through ");
  WipeScreen(p);
  CloseWindow(p);
  EnterPatternsAndColors(p, first, last);
  p.graph.RestoreCrtMode();
}

void EnterPatternsAndColors(Program& p, int first, int last) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  Graph& graph = p.graph;
  // Prompts are written over the graphics screen here, so direct video stays off until text mode
  // is back.
  console.SetDirectVideo(false);
  graph.SetGraphMode(p.render.VideoMode);
  SetScreenBackground(p, c.ScreenBackground);
  graph.ClearDevice();
  ShowPatternSamples(p);
  graph.MoveTo(1, 200);
  graph.OutText("Available colors: ");
  DrawColorNumbers(p);
  int contrast = Color::White;
  ContrastColor(p, contrast, c.ScreenBackground);
  ClearRow(console, 20);

  // Clipped to the table: a first of 0 starts at bar 1, and a last of 90 stops at bar 80.
  for (int bar = std::max(first, 1); bar <= std::min(last, MaxBars); ++bar) {
    do {
      ClearRow(console, 22);
      // The prompts appear in the bar's present colour. Colour 0 is passed over, which leaves the
      // text colour already in force.
      if (c.BarColor[bar] != 0) console.TextColor(c.BarColor[bar]);
      console.Write("Bar pattern number for ");
      console.Write(c.BarLabel[bar]);
      console.Write(" : ");
      ReadIntegerAtCursor(p, c.BarPattern[bar]);
    } while (c.BarPattern[bar] < 0 || c.BarPattern[bar] > MaxPatternNumber);
    do {
      ClearRow(console, 23);
      console.Write("Bar color for ");
      console.Write(c.BarLabel[bar]);
      console.Write(" : ");
      ReadIntegerAtCursor(p, c.BarColor[bar]);
    } while (c.BarColor[bar] < 0 || c.BarColor[bar] > MaxColorNumber);
  }
  console.TextColor(Color::White);
  graph.RestoreCrtMode();
  console.SetDirectVideo(true);
}

// Number k is written in colour k, but the samples below all share one colour that contrasts with
// the background, so that only their patterns differ.
void ShowPatternSamples(Program& p) {
  Graph& graph = p.graph;
  graph.MoveTo(1, 1);
  for (int k = 1; k <= MaxPatternNumber; ++k) {
    SetDrawColor(p, k);
    graph.OutText(FormatInteger(k, 7));
  }
  int contrast = Color::White;
  ContrastColor(p, contrast, p.chart.ScreenBackground);
  for (int k = 1; k <= MaxPatternNumber; ++k) {
    // Boxes 40 wide at steps of 60: pattern 1 spans x 1 to 41, pattern 10 spans 541 to 581.
    const int x = 1 + 60 * (k - 1);
    graph.SetFillStyle(k, contrast);
    graph.Bar(x, 40, x + 40, 100);
  }
}

void EditDecimals(Program& p) {
  ClearMessageLine(p);
  p.console.Write("Number of decimal places for point values (0..2): ");
  ReadIntegerAtCursor(p, p.chart.Decimals);
}

// BarWidth is a fraction: 1.0 leaves no gap between bars, and smaller values leave more.
void EditBarWidth(Program& p) {
  Console& console = p.console;
  double& width = p.chart.BarWidth;
  p.chart.Saved = false;
  for (const char* line : {"How much space do you want between the bars:", "A - No space", "B - Small space",
                           "C - Larger space", "D - Custom width", "A, B, C : "}) {
    console.WriteLn();
    console.Write(line);
  }
  char choice = 0;
  do {
    choice = ReadKeyWithDefault(p, 'A');
    if (choice >= 'a' && choice <= 'z') choice = static_cast<char>(choice - 'a' + 'A');
  } while (choice < 'A' || choice > 'D');
  switch (choice) {
    case 'A':
      width = 1.0;
      break;
    case 'B':
      width = 0.9;
      break;
    case 'C':
      width = 0.7;
      break;
    default: {
      // The chart's width itself holds the percentage while it is edited, so 0.9 is offered as 90.
      // It must be divided by 100 again before the function ends.
      width = CheckedReal(width * 100);
      // Compared as reals: a percentage far out of range is only refused, never a fault.
      auto percent_ok = [&] {
        // Only the test is rounded: 19.5 passes as 20 and is stored as 0.195.
        const double rounded = std::round(width);
        return rounded >= MinWidthPercent && rounded <= MaxWidthPercent;
      };
      do {
        console.WriteLn();
        console.Write("Key a number from 20 to 100 for the bar width percentage you want: ");
        ReadRealAt(p, width, console.WhereX(), console.WhereY());
      } while (!percent_ok());
      width = width / 100;
      break;
    }
  }
}

void EditBackgroundColors(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  c.Saved = false;
  console.TextColor(Color::White);
  OpenWindow(p, 1, 10, 79, 15, Color::White, Color::Black, true);
  console.TextColor(Color::White);
  ShowColorNumbers(p, 2);
  // The parameter is a reference to the chart's field, so the present colour is what the reader
  // starts from.
  auto ask = [&](const char* prompt, int16_t& color) {
    do {
      ClearRow(console, 3);
      console.GotoXY(2, 3);
      console.Write(prompt);
      ReadIntegerAtCursor(p, color);
    } while (color < 0 || color > MaxColorNumber);
  };
  console.TextColor(Color::White);
  ask("Screen background color: ", c.ScreenBackground);
  ask("Bar background color: ", c.BarBackground);
  console.TextBackground(Color::Blue);
  // For other charts the question is left out and IncrementLines keeps its value.
  if (!c.Horizontal && !c.ThreeD) {
    console.GotoXY(2, 3);
    console.ClrEol();
    console.Write("Plot increment lines? (Y/N): ");
    c.IncrementLines = AskYesNo(p, false);
  }
  CloseWindow(p);
}
