/*
 * Sets the chart's margins, scale and colours, from text sizes and bar values or from the user's
 * keys. Results go straight into the chart document, where the plotting code finds them, so there
 * is no separate step that accepts or cancels a change. Measuring text needs a graphics screen and
 * changes its text style, which callers have to set again. The colour helpers bring everything
 * down to colour 1 on a two-colour screen, partly by overwriting the colours in the document.
 */
#include "render/layout.h"

#include <algorithm>
#include <string>

#include "numbers/arith.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/private/plot_support.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

using render_detail::Saturate16;

namespace {

// The longest label LabelTextWidth makes room for.
constexpr int LongestMeasuredLabel = 40;

// Key codes of the margin dialog: the scan codes of the arrows and page keys, which are
// also the codes of the capitals H, P, K, M, I and Q typed as plain keys.
constexpr uint8_t KeyUp = 72, KeyDown = 80, KeyLeft = 75, KeyRight = 77, KeyPgUp = 73, KeyPgDn = 81;
constexpr uint8_t KeyEnter = 13, KeyEsc = 27;

// Blanks the two lowest text lines of the graphics screen for a prompt. Direct video stays off
// afterwards; PositionMargins turns it on again.
void ClearPromptLines(Program& p) {
  Graph& g = p.graph;
  p.console.SetDirectVideo(false);
  g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  g.SetFillStyle(FillStyleId::Empty, 0);
  g.Bar(0, g.GetMaxY() - 2 * g.TextHeight("M"), g.GetMaxX(), g.GetMaxY());
  p.console.GotoXY(1, 23);
}

// One corner of the plot area follows the keys until Enter (true) or Esc (false).
// The rectangle on the screen is drawn in exclusive-or mode, so drawing it again
// erases it.
bool MoveCorner(Program& p, bool top_left) {
  Graph& g = p.graph;
  Console& con = p.console;
  ChartDocument& c = p.chart;
  int16_t& left = c.LeftMargin;
  int16_t& top = c.TopMargin;
  int16_t& right = c.RightMargin;
  int16_t& bottom = c.BottomMargin;
  ClearPromptLines(p);
  con.Write(top_left ? "Position new top left margin and press ENTER. Press ESC to exit."
                     : "Position new bottom right margin and press ENTER. Press ESC to exit.");
  // References to the corner being moved, so each key changes the document's margin at once. The
  // step lives in the render state and carries over from one corner to the other.
  int16_t& x = top_left ? left : right;
  int16_t& y = top_left ? top : bottom;
  int16_t& step = p.render.MarginStep;
  for (;;) {
    if (!top_left) g.SetLineStyle(LineStyleId::Solid, 0, LineStyleId::NormWidth);
    uint8_t key = con.ReadKey();
    // Arrow and page keys arrive as a 0 followed by their scan code.
    if (key == 0) key = con.ReadKey();
    if (key == KeyEsc) return false;
    const int16_t old_left = left, old_top = top, old_right = right, old_bottom = bottom;
    switch (key) {
      case KeyUp: y = Saturate16(y - step); break;
      case KeyDown: y = Saturate16(y + step); break;
      case KeyLeft: x = Saturate16(x - step); break;
      case KeyRight: x = Saturate16(x + step); break;
      case KeyPgUp: step = Saturate16(step + 1); break;
      case KeyPgDn:
        // The step is not lowered past 1, or the arrows would stop moving the corner.
        if (step > 1) --step;
        break;
      default: break;
    }
    // Erasing works only with exactly the margins last drawn, hence the copies taken before the
    // key is applied. When nothing moved, the two calls cancel out and the rectangle stays as it
    // was.
    g.Rectangle(old_left, old_top, old_right, old_bottom);
    g.Rectangle(left, top, right, bottom);
    con.GotoXY(1, 1);
    // The trailing spaces wipe what a longer line left behind.
    con.Write("Lm = " + FormatInteger(left) + "  Tm = " + FormatInteger(top) + "  Rm = " + FormatInteger(right) +
              "  Bm = " + FormatInteger(bottom) + "  Inc = " + FormatInteger(step) + Spaces(top_left ? 8 : 9));
    if (key == KeyEnter) return true;
  }
}

}  // namespace

int ScaleLineCount(const Program& p) {
  const ChartDocument& c = p.chart;
  // No increment means no scale: DrawHorizontalScale draws nothing for fewer than two lines.
  if (c.ScaleIncrement == 0) return 0;
  // Limits of 0 and 100 with an increment of 20 make 5 steps and so 6 lines, both ends counted.
  const double steps = RealDivide(CheckedReal(c.ScaleUpper - c.ScaleLower), c.ScaleIncrement);
  // More lines than a 16-bit count holds would only paint the plot area solid.
  return RoundReal(std::clamp(steps, double{INT16_MIN}, double{INT16_MAX - 1})) + 1;
}

// Leaves its font set on the graphics screen. The width is an estimate from the character count,
// not from the labels themselves: a longest label of 12 is measured as 14 letters X, whatever its
// text.
int LabelTextWidth(Program& p, int font, int count) {
  const ChartDocument& c = p.chart;
  Graph& g = p.graph;
  g.SetTextStyle(font, TextDirection::Horizontal, c.DataFontSize);
  std::size_t longest = c.LabelDescription.size();
  for (int i = 1; i <= BarsInTable(count); ++i) longest = std::max(longest, c.BarLabel[i].size());
  int width = 25;
  if (longest > 0)
    width = g.TextWidth(std::string(std::min<std::size_t>(longest, LongestMeasuredLabel), 'X') + "XX");
  // This can go below zero, as 25 becomes -75; ResetLayout raises a horizontal chart's left margin
  // to a least width afterwards.
  if (c.PieChart) width -= 100;
  return width;
}

// A largest value of 80 gives an upper limit of 120 and an increment of 24. If all values are
// zero, both limits and the increment are 0; PlotHorizontalChart then spreads the limits and draws
// no scale.
void AutoScale(Program& p, int count) {
  ChartDocument& c = p.chart;
  double top = -32767;
  for (int i = 1; i <= BarsInTable(count); ++i)
    if (c.BarValue[i] > top) top = c.BarValue[i];
  c.ScaleLower = 0;
  c.ScaleUpper = CheckedReal(top * 1.5);
  c.ScaleIncrement = RealDivide(c.ScaleUpper, 5);
}

void ResetLayout(Program& p, bool in_graphics, int count) {
  ChartDocument& c = p.chart;
  Graph& g = p.graph;
  c.ScaleAndBorder = true;
  c.CumulativePercent = false;
  c.PlotZeros = false;
  // Forgets an entered total, so that the next ComputeTotal sums the bars again.
  c.TotalEntered = false;
  // Screen and text sizes below are asked of the graphics screen, so it must be on first; the
  // caller's text mode is restored at the end.
  if (!in_graphics) g.SetGraphMode(p.render.VideoMode);
  g.SetTextStyle(FontId::Default, TextDirection::Horizontal, 1);
  g.SetTextJustify(Justify::Right, Justify::Top);
  c.TopMargin = 60;
  c.LeftMargin = 70;
  c.RightMargin = Saturate16(g.GetMaxX() - g.TextWidth("MMM"));
  c.FilenameStampX = 10;
  c.FilenameStampY = Saturate16(g.GetMaxY() - g.TextHeight("I"));
  if (c.Horizontal) {
    c.LeftMargin = Saturate16(LabelTextWidth(p, FontId::Default, count));
    // Started with arguments, a horizontal pie writes its labels in the small font.
    if (in_graphics && !p.arguments.empty()) {
      c.LeftMargin = Saturate16(LabelTextWidth(p, FontId::Default, count));
      if (c.PieChart) {
        c.LeftMargin = Saturate16(c.LeftMargin - 50);
        c.DataFont = FontId::Small;
        c.DataFontSize = 4;
      }
    }
    const int least = g.TextWidth("MMMMM");
    if (c.LeftMargin < least) c.LeftMargin = Saturate16(least);
    c.BottomMargin = Saturate16(c.FullPage ? g.GetMaxY() + 1 : g.GetMaxY() - g.TextHeight("I"));
  } else {
    // Room for the labels written upwards under the bars.
    c.BottomMargin = Saturate16(g.GetMaxY() - LabelTextWidth(p, FontId::Default, count) - 10);
  }
  // A pie needs no room for bar labels, so this overrides the bottom margin chosen above.
  if (c.PieChart) {
    c.TopMargin = 50;
    c.BottomMargin = Saturate16(g.GetMaxY() - 10);
  }
  // Comes after every other choice of the bottom margin, so that the room for the notes is taken
  // from whichever one holds.
  if (p.render.NotesBoxShown) c.BottomMargin = Saturate16(c.BottomMargin - 30);
  AutoScale(p, count);
  if (!in_graphics) g.RestoreCrtMode();
}

void EditScale(Program& p) {
  ChartDocument& c = p.chart;
  Console& con = p.console;
  // The limits change in place as they are typed, so even an abandoned edit has changed
  // the chart.
  c.Saved = false;
  con.TextBackground(Color::Green);
  con.TextColor(Color::White);
  OpenWindow(p, 5, 10, 75, 15, Color::White, Color::Green, true);
  con.TextColor(Color::White);
  do {
    con.WriteLn();
    con.Write("Upper scale limit for Y axis 1 : ");
    ReadRealAt(p, c.ScaleUpper, con.WhereX(), con.WhereY());
    con.WriteLn();
    con.Write("Lower scale limit for Y axis 1 : ");
    ReadRealAt(p, c.ScaleLower, con.WhereX(), con.WhereY());
    con.WriteLn();
    if (c.ScaleUpper <= c.ScaleLower) {
      con.Write(ScaleLimitsMessage);
      con.WriteLn();
    }
  } while (!(c.ScaleUpper > c.ScaleLower));
  for (;;) {
    con.WriteLn();
    const double range = CheckedReal(c.ScaleUpper - c.ScaleLower);
    // Each round proposes a fifth of the range again, also after a refused entry.
    c.ScaleIncrement = RealDivide(range, 5);
    con.Write("Increment value for Y axis 1 : ");
    ReadRealAt(p, c.ScaleIncrement, con.WhereX(), con.WhereY());
    // The increment may be at most half the range: between 0 and 100 the proposal is 20, 50 is
    // accepted and 60 is asked for again.
    if (!(RealDivide(range, 2) < c.ScaleIncrement)) break;
    con.Write(IncrementRangeMessage);
    con.WriteLn();
  }
  // The second axis takes over the same scale.
  c.Scale2Upper = c.ScaleUpper;
  c.Scale2Lower = c.ScaleLower;
  c.Scale2Increment = c.ScaleIncrement;
  con.TextBackground(Color::Black);
  CloseWindow(p);
}

void PositionMargins(Program& p) {
  const ChartDocument& c = p.chart;
  Graph& g = p.graph;
  p.console.SetDirectVideo(false);
  g.SetColor(Color::White);
  // The first rectangle is drawn plainly, so that it is on the screen for MoveCorner to erase with
  // its first exclusive-or drawing.
  g.SetWriteMode(WriteModeId::Copy);
  g.Rectangle(c.LeftMargin, c.TopMargin, c.RightMargin, c.BottomMargin);
  g.SetWriteMode(WriteModeId::Xor);
  // Enter switches between the corners; the margins keep every move made before Esc.
  for (bool top_left = true; MoveCorner(p, top_left); top_left = !top_left) {
  }
  p.console.SetDirectVideo(true);
  // Left in exclusive-or mode, later drawing would invert what lies under it.
  g.SetWriteMode(WriteModeId::Copy);
}

// On a two-colour screen this also sets the title colours in the document to 1, so calling it
// changes more than the pen.
void SetDrawColor(Program& p, int color) {
  if (p.graph.GetMaxColor() >= 2) {
    p.graph.SetColor(color);
    return;
  }
  p.graph.SetColor(1);
  p.chart.TopTitleColor = p.chart.SecondTitleColor = p.chart.VerticalTitleColor = 1;
}

void SetScreenBackground(Program& p, int color) {
  if (p.graph.GetMaxColor() > 1) p.graph.SetBkColor(color);
}

// The answer comes back through color and is also made the drawing and console colour. A
// background outside 0 to 15 leaves color as the caller set it, so it must hold a usable value
// beforehand.
void ContrastColor(Program& p, int& color, int background) {
  if (p.graph.GetMaxColor() < 2) {
    color = 1;
  } else if (background >= 0 && background <= 6) {
    color = Color::White;
  } else if (background == 7 || background == 15) {
    color = Color::Red;
  } else if (background >= 8 && background <= 14) {
    color = Color::White;
  }
  SetDrawColor(p, color);
  p.console.TextColor(color);
}

// The former colours are overwritten, not saved, so they do not return on a colour screen.
void ApplyMonochrome(Program& p, int count) {
  if (p.graph.GetMaxColor() > 1) return;
  ChartDocument& c = p.chart;
  c.TopTitleColor = c.SecondTitleColor = c.VerticalTitleColor = 1;
  c.ScreenBackground = 0;
  c.BarBackground = 0;
  for (int i = 1; i <= BarsInTable(count); ++i) c.BarColor[i] = 1;
}

void ShowColorNumbers(Program& p, int row) {
  Console& con = p.console;
  con.GotoXY(1, row);
  con.ClrEol();
  for (int i = 1; i <= 15; ++i) {
    con.TextColor(i);
    con.Write(FormatInteger(i, 3));
  }
}

void DrawColorNumbers(Program& p) {
  for (int i = 1; i <= 15; ++i) {
    SetDrawColor(p, i);
    // Each text starts where the last one ended, which puts the numbers in one row from the
    // current position.
    p.graph.OutText(FormatInteger(i, 4));
  }
  // Otherwise the last number's colour would stay in force for later drawing.
  int color = Color::White;
  ContrastColor(p, color, p.chart.ScreenBackground);
}
