/*
 * Runs a menu loop that toggles, edits or positions the file name stamp, rebuilding the menu on
 * every round because its items depend on whether the stamp is on. Positioning switches to
 * graphics mode, moves the stamp's coordinates in the chart directly as keys arrive, and returns
 * to text mode before the menu is drawn again. The name is cut to its bare form once, when the
 * dialog opens, and the cursor step lives in the dialog so that it outlasts a single positioning.
 */
#include "editing/stamp_dialog.h"

#include <string>

#include "editing/private/peer_calls.h"
#include "editing/private/screen_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/plot_chart.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/line_editor.h"
#include "shell/dialogs/prompts.h"

namespace {

using editing::WriteAt;

constexpr int PromptRow = 25;

// Raw codes of the positioning keys; the letters of the same codes act alike.
constexpr uint8_t CodeUp = Scan::Up, CodeDown = Scan::Down, CodeLeft = Scan::Left, CodeRight = Scan::Right,
                  CodePgUp = Scan::PgUp, CodePgDn = Scan::PgDn;

// The directory part has to go first: the cut is made at the leftmost dot, which could otherwise
// lie in a directory name. What follows that dot is dropped whole, so "PLAN.A.DAT" becomes "PLAN".
void BareName(Text80& name) {
  std::string bare = name.str();
  if (bare.find_first_of("\\/") != std::string::npos) bare = FileBaseName(bare);
  if (const std::size_t dot = bare.find('.'); dot != std::string::npos) bare.erase(dot);
  name = bare;
}

void PromptOnConsole(Program& p, std::string_view text) {
  p.console.GotoXY(1, PromptRow);
  // The second prompt is shorter than the first, so without this its tail would stay on the row.
  p.console.ClrEol();
  p.console.Write(text);
}

int16_t Moved(int16_t at, int by) { return static_cast<int16_t>(at + by); }

// step is the dialog's cursor step: a second positioning goes on with the step the first
// one left.
void PositionStamp(Program& p, int& step) {
  ChartDocument& c = p.chart;
  Text80& name = c.FileName;
  Graph& graph = p.graph;
  // Kept because the loop below overwrites the chart's own coordinates, while the old stamp is
  // still to be erased afterwards.
  const int old_x = c.FilenameStampX, old_y = c.FilenameStampY;
  const HeldFlag batch_load(p.shell.BatchLoad);  // the plotter stays in graphics mode
  p.shell.GraphicsUsed = true;
  p.console.SetDirectVideo(false);
  graph.SetGraphMode(p.render.VideoMode);
  if (HorizontalPlot(p))
    PlotHorizontalChart(p, name, c.BarCount, c.Upright, /*first_page_only=*/true);
  DrawFilenameStamp(p, name);
  PromptOnConsole(p, "Move cursor to filename position desired and press ENTER.");

  graph.SetColor(Color::White);
  uint8_t code = 0;
  do {
    DrawMarker(p, c.FilenameStampX, c.FilenameStampY, "+");
    code = editing::ReadRawCode(p);
    // The cross is erased by drawing it again in black, which must happen before the switch
    // changes the coordinates. Enter passes through here too, so no cross is left behind.
    graph.SetColor(Color::Black);
    DrawMarker(p, c.FilenameStampX, c.FilenameStampY, "+");
    switch (code) {
      case CodeUp: c.FilenameStampY = Moved(c.FilenameStampY, -step); break;
      case CodeDown: c.FilenameStampY = Moved(c.FilenameStampY, step); break;
      case CodeLeft: c.FilenameStampX = Moved(c.FilenameStampX, -step); break;
      case CodeRight: c.FilenameStampX = Moved(c.FilenameStampX, step); break;
      // A step of 5 becomes 6 here, and the next Right moves x from 100 to 106. PgDn stops at 1,
      // since a step of 0 would freeze the cursor.
      case CodePgUp: ++step; break;
      case CodePgDn:
        if (step > 1) --step;
        break;
      default: break;
    }
    graph.SetColor(Color::White);
  } while (code != Key::Enter);

  // The stamp at its old place goes, and comes back at the new one. The box reaches a
  // whole text height below the position: the stamp hangs from it in the top-aligned
  // text of a fresh graphics mode.
  graph.SetFillStyle(FillStyleId::Solid, Color::Black);
  // TextWidth and TextHeight measure in the current text style, so it is set before they are
  // called.
  graph.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  const int w = graph.TextWidth(name), h = graph.TextHeight(name);
  // With old_y at 100 and a text height of 8, the box runs from row 96 to row 108.
  graph.Bar(old_x, old_y - h / 2, old_x + w, old_y + h);
  DrawFilenameStamp(p, name);
  PromptOnConsole(p, "Press any key to continue... ");
  editing::WaitForAnyKey(p);

  p.console.SetDirectVideo(true);
  graph.RestoreCrtMode();
  name = AddDataPath(p.shell.DataPath, name);
}

}  // namespace

void DrawMarker(Program& p, int x, int y, std::string_view text) {
  Graph& graph = p.graph;
  if (text == "+") {
    graph.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
    graph.Line(x - 5, y - 5, x + 5, y + 5);
    graph.Line(x - 5, y + 5, x + 5, y - 5);
    graph.MoveTo(x, y);
  } else {
    // Text longer than two characters is cut to its first two.
    graph.OutTextXY(x, y, text.substr(0, 2));
  }
}

void FilenameStampDialog(Program& p) {
  ChartDocument& c = p.chart;
  Text80& name = c.FileName;
  Console& console = p.console;
  BareName(name);
  int chosen = 1;
  int step = StartCursorStep;
  for (;;) {
    ClearPickerItems(p);
    PickerList& items = p.dialogs.PickerItems;
    items[1] = std::string("DISPLAY FILENAME ") + (c.FilenameStamp ? "OFF " : "ON ");
    items[2] = "EDIT FILENAME";
    items[3] = c.FilenameStamp ? "POSITION FILENAME" : "EXIT";
    if (c.FilenameStamp) items[4] = "EXIT";
    console.TextBackground(Color::Black);
    console.ClrScr();
    const bool stamp_on = c.FilenameStamp;
    chosen = PickFromList(p, 20, 12, Color::White, Color::Blue, Color::Red, chosen, " EDIT FILENAME ", items);
    if (chosen == 1) {
      c.FilenameStamp = !c.FilenameStamp;
    } else if (chosen == 2) {
      console.ClrScr();
      WriteAt(console, 20, 12, "Filename : ");
      EditLine(p, name, StampNameLength, console.WhereX(), console.WhereY(), TextChars, EditExitKeys);
    } else if (chosen == 3 && stamp_on) {
      PositionStamp(p, step);
    }
    // EXIT is the last item, number 3 with the stamp off and 4 with it on, so the choice is
    // compared with the item count and not with a fixed number.
    if (chosen == 0 || chosen == p.dialogs.PickerItemCount) return;
  }
}
