/*
 * Lists the chart's titles and then its bars, each in its own colour, filling one column downwards
 * and then a second. When the bars need more than one page it waits for a key, clears the rows and
 * starts again at the left; a last key press ends the listing. The chart is only read.
 */
#include "editing/listing.h"

#include <string>

#include "editing/private/screen_text.h"
#include "numbers/number_text.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/windows.h"

namespace {

constexpr char ColumnBar = static_cast<char>(179);
constexpr std::string_view Heading = "Values     Labels";
// Written straight on from Heading, so its leading blanks are what moves it over the second
// column.
constexpr std::string_view SecondHeading = "                  Values     Labels";

// Writes at the cursor, which the caller places first, and leaves the bar's colour set, so the
// caller goes back to white before its prompts. A star marks an excluded bar.
void WriteBarLine(Program& p, int bar) {
  const ChartDocument& c = p.chart;
  std::string line;
  line += ColumnBar;
  line += FormatInteger(bar, 2);
  line += ColumnBar;
  line += FormatFixed(c.BarValue[bar], 5, c.Decimals);
  line += ColumnBar;
  line += c.BarLabel[bar].str();
  if (c.BarExcluded[bar]) line += " *";
  p.console.TextColor(c.BarColor[bar]);
  p.console.WriteLn(line);
}

}  // namespace

void ListChartData(Program& p) {
  using editing::WriteAt;
  const ChartDocument& c = p.chart;
  Console& console = p.console;
  // An empty chart returns before the window is opened, so the screen stays as it was.
  if (c.BarCount < 1) return;
  const int count = BarsInTable(c.BarCount);

  console.TextBackground(Color::Black);
  OpenWindow(p, 1, 1, 79, 25, Color::White, Color::Black, true);
  console.TextColor(Color::White);
  WriteAt(console, 10, 2, "TOP TITLE     --> ");
  console.Write(c.TopTitle);
  WriteAt(console, 10, 3, "SECOND TITLE  --> ");
  console.Write(c.SecondTitle);
  if (!c.Horizontal) {
    WriteAt(console, 10, 4, "VERTICAL TITLE -> ");
    console.Write(c.VerticalTitle);
  }
  WriteAt(console, 5, 5, Heading);
  if (c.BarCount > 17) console.Write(SecondHeading);

  int column = 1, row = ListingFirstRow;
  for (int bar = 1; bar <= count; ++bar) {
    console.GotoXY(column, row);
    WriteBarLine(p, bar);
    if (++row > ListingLastRow) {
      column = ListingSecondColumn;
      row = ListingFirstRow;
    }
    // A list that just fills one page skips this and goes straight to the closing prompt.
    if (bar % ListingBarsPerPage == 0 && count > ListingBarsPerPage) {
      console.TextColor(Color::White);
      WriteAt(console, 1, ListingPromptRow, "Press any key to continue listing ...");
      editing::WaitForAnyKey(p);
      // Clears row by row, prompt included, because ClrScr would also wipe the titles above.
      for (int r = ListingFirstRow; r <= ListingPromptRow; ++r) {
        console.GotoXY(1, r);
        console.ClrEol();
      }
      WriteAt(console, 5, 5, Heading);
      column = 1;
      row = ListingFirstRow;
    }
  }
  console.TextColor(Color::White);
  WriteAt(console, 15, ListingPromptRow, "Press any key..");
  editing::WaitForAnyKey(p);
}
