/*
 * Runs the edit menu as a loop: draw the screen for the chart as it now is, read a number or a
 * click, carry it out, and draw again, since a choice may change the menu's own wording.
 * OptionText decides both what an option says and whether it is shown, and the drawing as well as
 * the click targets go by it, so the two stay in step. Simple switches flip a chart field in
 * Carry; the others call a small dialog here or one of the other editing units. Option positions
 * are relative to the text window that DrawScreen sets, so that window must be in place before the
 * list is drawn or its click targets are computed.
 */
#include "editing/edit_menu.h"

#include <string>

#include "editing/bar_dialogs.h"
#include "editing/bar_table.h"
#include "editing/font_dialogs.h"
#include "editing/private/peer_calls.h"
#include "editing/private/screen_text.h"
#include "editing/stamp_dialog.h"
#include "editing/text_dialogs.h"
#include "numbers/arith.h"
#include "program.h"
#include "render/graph/graph.h"
#include "render/plot_chart.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

using editing::WriteAt;

// Options 16 to 30 start here. A text of the left half must stay under 39 characters, or the right
// half is written over its end.
constexpr int RightColumn = 40;
constexpr int FirstOptionRow = 2;
constexpr int ExitHintRow = 18;
// Counted inside the menu window, which begins on screen row 3, so the prompt stands on screen row
// 22.
constexpr int PromptRow = 20;

// Builds the status line from the chart's flags. A pie chart with ThreeD, PlotZeros and Upright
// set reads "PieChart. 3D. Plot zeros. Upright. "; the label direction is left out for a pie.
std::string ModeLine(const ChartDocument& c) {
  std::string line;
  if (c.PieChart) line += "PieChart. ";
  if (c.Horizontal && !c.PieChart) line += "Horiz Labels. ";
  if (c.IncrementLines) line += "Inclines. ";
  line += c.ThreeD ? "3D. " : "2D. ";
  line += c.PlotZeros ? "Plot zeros. " : "No Zeros. ";
  line += c.Upright ? "Upright. " : "Sideways. ";
  if (c.CumulativePercent) line += "Cumulative. ";
  return line;
}

// The text of option n as the menu shows it; empty when the option is not shown.
std::string OptionText(const ChartDocument& c, int n) {
  // A switch names the state it would change to, not the present one: with ThreeD set, option 17
  // offers "2D BARS". Options 23 and 25 instead list what is switched on now. An empty text takes
  // the option off the screen and gives it no click target, but its place stays blank because the
  // others do not move up.
  switch (n) {
    case 1: return " 1: - EDIT TITLES - TITLE COLORS";
    case 2: return c.PieChart ? "" : std::string(" 2: - CHANGE TO ") + (c.Horizontal ? "VERTICAL BARS" : "HORIZONTAL BARS");
    case 3: return std::string(" 3: - EDIT NOTES/LABEL DESC.") + (c.Horizontal ? "" : "/Y-AXIS");
    case 4: return " 4: - EDIT VALUES";
    case 5: return " 5: - EDIT LABELS";
    case 6: return " 6: - EDIT FONTS";
    case 7: return " 7: - EDIT PATTERNS/COLORS";
    case 8: return std::string(" 8: - SET PLOT ZEROS ") + (c.PlotZeros ? "OFF" : "ON ");
    case 9: return " 9: - DECIMAL PLACES";
    case 10: return "10: - SET BAR WIDTH";
    case 11: return std::string("11: - CHANGE TO ") + (c.FullPage ? "HALF PAGE CHART" : "FULL PAGE CHART");
    case 12: return "12: - DELETE A BAR";
    case 13: return "13: - INSERT A BAR";
    case 14: return std::string("14: - SWITCH TO ") + (c.PieChart ? "BAR " : "PIE ") + "CHART";
    case 15: return std::string("15: - SWITCH TO ") + (c.Upright ? "SIDEWAYS " : "UPRIGHT ") + " HARDCOPY";
    case 16: return std::string("16: - SET CHART DATES ") + (c.ChartDates ? "OFF" : "ON");
    case 17: return c.Horizontal ? "" : std::string("17: - SWITCH TO ") + (c.ThreeD ? "2D BARS" : "3D BARS");
    case 18: return "18: - EDIT CHART MARGINS";
    case 19: return "19: - SET BACKGROUND COLORS";
    case 20: return "20: - DISPLAY VALUES / BOXES";
    case 21: return std::string("21: - ") + (c.IncrementLines ? "NO INCREMENT LINES" : "INCREMENT LINES");
    case 22: return std::string("22: - SET SCALE AND BORDER ") + (c.ScaleAndBorder ? "OFF" : "ON");
    case 23:
      return std::string("23: - SET ") + (c.PieChart ? "PIE SLICE " : "PARETO BAR ") + "PERCENT: " +
             (c.ShowBarPercent ? "BARS " : "") + (c.ShowCValue ? "C100 " : "");
    case 24: return c.PieChart ? "24: - EXPLODE PIE SLICE" : "";
    case 25:
      return c.Horizontal ? ""
                          : std::string("25: - ") + (c.LeftScaleNumbers ? "LEFT " : "") +
                                (c.RightScaleNumbers ? "RIGHT " : "") + "SCALE NUMBERS";
    case 26: return "26: - RESET MARGINS TO DEFAULT";
    case 27: return c.Horizontal ? std::string("27: - SWITCH PARETO TOTAL ") + (c.ParetoTotal ? "OFF" : "ON ") : "";
    case 28: return std::string("28: - SWITCH CUMULATIVE PERCENT ") + (c.CumulativePercent ? "OFF" : "ON ");
    case 29: return "29: - EDIT SAMPLE SIZE / TOTAL";
    case 30: return "30: - DISPLAY/EDIT FILENAME";
    default: return "";
  }
}

// Where option n stands in the menu window (1-based cells of the window).
int OptionColumn(int n) { return n <= 15 ? 1 : RightColumn; }
// Both halves begin on the same row: option 15 gives 2 + 14 = 16 in the left half, option 16 gives
// 2 + 0 = 2 and option 30 gives 2 + 14 = 16 in the right.
int OptionRow(int n) { return FirstOptionRow + (n <= 15 ? n - 1 : n - 16); }

// A click on a shown option chooses it, as typing its number does.
ClickTargets OptionClickTargets(const Program& p) {
  const Console& console = p.console;
  ClickTargets targets;
  for (int n = 1; n <= EditMenuLastOption; ++n) {
    const std::string text = OptionText(p.chart, n);
    if (text.empty()) continue;
    // Turns 1-based window cells into 0-based screen cells, hence the minus 2. With the window at
    // column 1, row 3, option 1 in cell (1, 2) gets column 0 and row 3, which is the fourth screen
    // row.
    const ClickSpan span{console.WindowLeft() + OptionColumn(n) - 2, console.WindowTop() + OptionRow(n) - 2,
                         static_cast<int>(text.size())};
    targets.buttons.push_back(NumberClick(span, n));
  }
  return targets;
}

// One stay in the menu. It holds references to the program, its chart and its console, so it must
// not outlive the program, and every change goes straight into the chart with nothing to undo it.
class EditMenuRun {
 public:
  explicit EditMenuRun(Program& p)
      : p_(p), c_(p.chart), con_(p.console) {}
  void Run();

 private:
  void DrawScreen();
  // false: Esc at the prompt.
  bool ReadCommand();
  void Carry(int command);
  void PositionChartMargins();
  void ValuesDialog();
  void PercentDialog();
  void StepScaleNumberSides();
  void SampleSizeDialog();
  void ValueFactorCommand();
  bool HorizontalBars() const { return HorizontalPlot(p_); }

  Program& p_;
  ChartDocument& c_;
  Console& con_;
  // Kept from one round to the next, so the number prompt is handed the last command, or 1 on the
  // first round.
  int16_t command_ = 1;
};

void EditMenuRun::Run() {
  for (;;) {
    DrawScreen();
    if (!ReadCommand()) return;
    Carry(command_);
    // The mark is set whether or not a dialog changed something, because Carry reports nothing
    // back. Esc at the prompt returns before this and leaves the mark as it was.
    if (command_ >= 1 && command_ <= EditMenuLastOption) c_.Saved = false;
  }
}

void EditMenuRun::DrawScreen() {
  // The title and mode rows are painted while the whole screen is the window. ClrEol fills the
  // rest of a row with the current background, so the colour is set before it.
  WholeScreen(con_, Color::White, Color::Red);
  con_.GotoXY(1, 1);
  con_.ClrEol();
  WriteAt(con_, 30, 1, "BAR CHART EDIT MENU:");
  con_.TextBackground(Color::Green);
  con_.GotoXY(1, 2);
  con_.ClrEol();
  con_.Write(ModeLine(c_));

  // From here cell (1, 1) is screen row 3, and ClrScr clears just the part below the two header
  // rows. The dialogs that clear the screen while this window stands keep the header in the same
  // way.
  con_.Window(1, 3, ScreenColumns, ScreenRows);
  con_.SetDirectVideo(true);
  con_.TextBackground(Color::Blue);
  con_.TextColor(Color::White);
  con_.ClrScr();
  DrawEditMenu(p_);
}

bool EditMenuRun::ReadCommand() {
  do {
    con_.GotoXY(1, PromptRow);
    con_.ClrEol();
    con_.Write("Number command: ");
    // The targets are built from the chart as it is now and held for this one read; the scope ends
    // with the loop body, before the command is carried out.
    const ClickScope clicks(con_, OptionClickTargets(p_));
    ReadIntegerAt(p_, command_, con_.WhereX(), con_.WhereY());
    if (p_.dialogs.LastKey == Key::Esc) return false;
  } while (command_ < 1 || command_ > EditMenuLastCommand);
  return true;
}

// ReadCommand checks only the range, so the number of an option that is not shown arrives here
// too. Option 27 therefore tests Horizontal itself.
void EditMenuRun::Carry(int command) {
  switch (command) {
    case 1: EditTitles(p_); break;
    case 2:
      // The direction is turned before the layout is reset, so that ResetLayout works on a chart
      // that already has its new direction.
      c_.Horizontal = !c_.Horizontal;
      ResetLayout(p_, false, c_.BarCount);
      break;
    case 3: EditNotes(p_); break;
    case 4: EditBarValues(p_); break;
    case 5: EditLabels(p_); break;
    case 6:
      EditFonts(p_);
      // EditFonts may come back in graphics mode or, after Esc in its text menu, still in text
      // mode. Text mode is restored in both cases, because the menu is drawn as text.
      p_.graph.RestoreCrtMode();
      break;
    case 7: SelectBarPatterns(p_); break;
    case 8: c_.PlotZeros = !c_.PlotZeros; break;
    case 9: EditDecimals(p_); break;
    case 10: EditBarWidth(p_); break;
    case 11: c_.FullPage = !c_.FullPage; break;
    case 12: DeleteBar(p_); break;
    case 13: InsertBar(p_); break;
    case 14: c_.PieChart = !c_.PieChart; break;
    case 15: c_.Upright = !c_.Upright; break;
    case 16: c_.ChartDates = !c_.ChartDates; break;
    case 17: c_.ThreeD = !c_.ThreeD; break;
    case 18: PositionChartMargins(); break;
    case 19: EditBackgroundColors(p_); break;
    case 20: ValuesDialog(); break;
    case 21: c_.IncrementLines = !c_.IncrementLines; break;
    case 22: c_.ScaleAndBorder = !c_.ScaleAndBorder; break;
    case 23: PercentDialog(); break;
    case 24: ExplodePieSlices(p_); break;
    case 25: StepScaleNumberSides(); break;
    case 26: ResetLayout(p_, false, c_.BarCount); break;
    case 27:
      if (c_.Horizontal) c_.ParetoTotal = !c_.ParetoTotal;
      break;
    case 28:
      c_.CumulativePercent = !c_.CumulativePercent;
      // Switching cumulative percent off brings the bar percent back and takes the C value away;
      // switching it on leaves both flags as they are.
      if (!c_.CumulativePercent) {
        c_.ShowBarPercent = true;
        c_.ShowCValue = false;
      }
      break;
    case 29: SampleSizeDialog(); break;
    case 30: FilenameStampDialog(p_); break;
    case 35: ValueFactorCommand(); break;
    default: break;  // 31 to 34: accepted, nothing to do
  }
}

// The chart is drawn, its corners moved over it, and drawn again with the new margins.
void EditMenuRun::PositionChartMargins() {
  {
    const HeldFlag batch_load(p_.shell.BatchLoad);  // the plotters stay in graphics mode
    p_.shell.GraphicsUsed = true;
    p_.graph.SetGraphMode(p_.render.VideoMode);
    // The first plot gives the user something to move the margins over, and asks for no hardcopy.
    // The second, on a cleared screen, shows the margins just chosen and does not carry that
    // restriction.
    PlotChart(p_, c_.FileName, c_.BarCount, c_.Upright, {.first_page_only = true, .no_hardcopy = true});
    PositionMargins(p_);
    c_.Saved = false;
    p_.graph.ClearDevice();
    PlotChart(p_, c_.FileName, c_.BarCount, c_.Upright, {.first_page_only = true});
  }
  // The batch flag has ended with the block above. Without this wait a horizontal plot would
  // vanish at once, as the next call returns to text mode.
  if (HorizontalBars()) editing::WaitForAnyKey(p_);
  p_.graph.RestoreCrtMode();
}

void EditMenuRun::ValuesDialog() {
  con_.ClrScr();
  WriteAt(con_, 20, 12, "Display Values on chart? (Y/N) : ");
  c_.DisplayValues = AskYesNo(p_, true);
  if (!c_.DisplayValues) return;  // the boxes keep their setting
  WriteAt(con_, 10, 14, "Display data boxes and values inside bars? (Y/N) : ");
  c_.DataBoxes = AskYesNo(p_, true);
}

void EditMenuRun::PercentDialog() {
  con_.TextColor(Color::White);
  OpenWindow(p_, 10, 10, 70, 15, Color::White, Color::Red, true);
  con_.TextColor(Color::White);
  con_.Write(" DISPLAY BAR PERCENT? (Y/N) : ");
  c_.ShowBarPercent = AskYesNo(p_, true);
  con_.WriteLn();
  con_.Write(" DISPLAY C-Value? (Y/N) : ");
  c_.ShowCValue = AskYesNo(p_, true);
  // Choosing the C value switches cumulative percent off. The base starts at 1 and is asked for
  // until it is 1 or 2; an entry of 3 asks again. Answering no leaves the base and the cumulative
  // switch alone.
  if (c_.ShowCValue) {
    c_.CumulativePercent = false;
    c_.CValueBase = 1;
    do {
      con_.WriteLn();
      con_.Write("1=C100  2=C1000 (1 or 2) : ");
      ReadByteAt(p_, c_.CValueBase, con_.WhereX(), con_.WhereY());
    } while (c_.CValueBase != 1 && c_.CValueBase != 2);
  }
  CloseWindow(p_);
}

// Steps through left only, right only, both, and back to left only. With neither side set no
// branch applies and nothing changes.
void EditMenuRun::StepScaleNumberSides() {
  bool& left = c_.LeftScaleNumbers;
  bool& right = c_.RightScaleNumbers;
  if (left && !right) {
    left = false;
    right = true;
  } else if (!left && right) {
    left = true;
  } else if (left && right) {
    right = false;
  }
}

void EditMenuRun::SampleSizeDialog() {
  con_.ClrScr();
  WriteAt(con_, 20, 10, "Do you want computed total? (Y/N): ");
  // The question is about a computed total, so the answer is turned round: yes clears
  // TotalEntered, and the total is then neither asked for nor changed.
  c_.TotalEntered = !AskYesNo(p_, true);
  WriteAt(con_, 20, 12, "Sample size:");
  if (c_.TotalEntered) WriteAt(con_, 20, 13, "Total:");
  // The sample size is typed as an unsigned number and kept in the chart's 16 bits.
  auto size = static_cast<uint16_t>(c_.SampleSize);
  ReadWordAt(p_, size, 33, 12);
  // The bits are kept, not the sign: 40000 is stored as -25536, and the cast above turns it back
  // into 40000 when the dialog opens again.
  c_.SampleSize = static_cast<int16_t>(size);
  if (c_.TotalEntered) ReadRealAt(p_, c_.Total, 33, 13);
}

void EditMenuRun::ValueFactorCommand() {
  con_.ClrScr();
  con_.Write("Factor? : ");
  ReadRealAt(p_, p_.editing.ValueFactor, con_.WhereX(), con_.WhereY());
  // Values are multiplied in place, so factors add up over several uses: 10 becomes 20 with factor
  // 2, then 60 with factor 3. Bars count from 1, and BarsInTable gives the last index used.
  for (int bar = 1; bar <= BarsInTable(c_.BarCount); ++bar)
    c_.BarValue[bar] = CheckedReal(c_.BarValue[bar] * p_.editing.ValueFactor);
}

}  // namespace

// Writes into whatever window and colours are current and clears nothing, so the caller sets these
// up first, as DrawScreen does.
void DrawEditMenu(Program& p) {
  Console& console = p.console;
  for (int n = 1; n <= EditMenuLastOption; ++n) {
    const std::string text = OptionText(p.chart, n);
    if (text.empty()) continue;
    WriteAt(console, OptionColumn(n), OptionRow(n), text);
    // Option 3 of a horizontal chart ends its line, which shows nothing.
    if (n == 3 && p.chart.Horizontal) console.WriteLn();
  }
  WriteAt(console, 1, ExitHintRow, "ESC: - EXIT EDIT   ");
}

void EditMenu(Program& p) { EditMenuRun(p).Run(); }
