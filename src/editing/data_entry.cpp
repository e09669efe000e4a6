/*
 * Runs the full-screen entry of a chart: the type for a new one, then two titles, then a scrolling
 * grid of values and labels. A loop in Run calls the handler for the present step, and the key
 * that ended a field decides the next step. Values and labels are read straight into the chart,
 * while BarCount lags behind and is settled from the highest bar reached, when entry finishes or
 * the grid starts over. Esc means different things: in a title it leaves without finishing, in the
 * grid it finishes the chart.
 */
#include "editing/data_entry.h"

#include <algorithm>
#include <string>

#include "editing/private/peer_calls.h"
#include "editing/private/screen_text.h"
#include "numbers/number_text.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/line_editor.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

using editing::WriteAt;

// One menu line and the chart flags that choosing it sets.
struct ChartType {
  const char* text;
  bool horizontal, pareto, three_d, pie;
};
// The order is the menu order, and a choice of n uses row n - 1: PIE CHART is choice 7.
constexpr ChartType ChartTypes[] = {
    {"HORIZONTAL CHART", true, false, false, false},
    {"HORIZONTAL PARETO CHART", true, true, false, false},
    {"VERTICAL CHART", false, false, false, false},
    {"VERTICAL PARETO CHART", false, true, false, false},
    {"VERTICAL 3D CHART", false, false, true, false},
    {"VERTICAL 3D PARETO CHART", false, true, true, false},
    {"PIE CHART", false, false, false, true},
    {"EXIT", false, false, false, false},
};
// Must equal the number of rows above, since it also bounds the loop that copies the texts into
// the menu.
constexpr int ExitChoice = 8;

// A label left at one blank shows as an empty field.
const LabelText BlankLabel = " ";

// Where the grid key rules lead.
enum class Step { Value, Label, Advance, Finish, Titles, Grid };

// Serves one entry session. It holds references to the program's own chart and console, so there
// is nothing to copy back at the end.
class DataEntry {
 public:
  DataEntry(Program& p, EntryMode mode) : p_(p), c_(p.chart), con_(p.console), mode_(mode) {}
  void Run();

 private:
  bool ChooseType();
  void SetNewChartDefaults();
  // Returns false when Esc left a title field.
  bool EntryScreen();
  void OpenGrid();
  void DrawEmptyGrid();
  void StartGrid();
  void Advance();
  void DrawCurrentRow();
  Step EditValue();
  Step EditLabel();
  bool BackUpToTitles();
  void MoveUp();
  void ScrollIfAtBottom();
  void Finish();
  void AskBreakout();

  void DrawRow(int row, int bar);
  void DrawBlankRow(int row, int bar);
  void DrawNumberCell(int row, int bar);
  // The bars reached so far count as the chart's when the entry starts over (after a
  // merge or a return to the titles), so that nothing typed is lost there.
  void KeepBarsReached() { c_.BarCount = static_cast<int16_t>(std::max<int>(c_.BarCount, highest_ - 1)); }

  int LabelWidth() const { return c_.Horizontal ? HorizontalLabelWidth : VerticalLabelWidth; }
  void SetCells(int foreground, int background) {
    con_.TextColor(foreground);
    con_.TextBackground(background);
  }

  Program& p_;
  ChartDocument& c_;
  Console& con_;
  EntryMode mode_;
  int current_ = 0;  // the bar being entered, 1..80
  int row_ = 0;      // its row in the grid, 1..18
  int highest_ = 0;  // the highest bar reached; the chart keeps the bars before it
};

void DataEntry::Run() {
  con_.SetDirectVideo(true);
  c_.Saved = false;
  // Breakout marks last for one session: PgDn toggles them in the grid and AskBreakout adds them
  // up, so both the marks and the count have to start from zero.
  for (int i = 1; i <= MaxBars; ++i) c_.BarBreakout[i] = false;
  c_.BreakoutCount = 0;

  if (mode_ == EntryMode::Create) {
    if (!ChooseType()) return;
    SetNewChartDefaults();
  } else {
    // Slots after the last bar may hold old data, which the grid would show as the user reaches
    // them. With 12 bars, slots 13 to 80 are emptied.
    for (int i = std::max(1, c_.BarCount + 1); i <= MaxBars; ++i) {
      c_.BarValue[i] = 0;
      c_.BarLabel[i] = BlankLabel;
    }
  }

  Step step = Step::Titles;
  // The first three cases run into each other on purpose: titles are followed by a fresh grid, and
  // a fresh grid by a move to the next bar. After that each handler returns the step to take.
  for (;;) {
    switch (step) {
      case Step::Titles:
        if (!EntryScreen()) return;  // Esc in a title: the chart stays as it is
        [[fallthrough]];
      case Step::Grid:
        StartGrid();
        if (current_ >= MaxBars) {  // a merge filled the table: no bar is left to enter
          // Finish keeps one bar fewer than highest_, so 81 here keeps all 80.
          highest_ = MaxBars + 1;
          step = Step::Finish;
          break;
        }
        [[fallthrough]];
      case Step::Advance:
        Advance();
        step = Step::Value;
        break;
      case Step::Value:
        step = EditValue();
        break;
      case Step::Label:
        step = EditLabel();
        break;
      case Step::Finish:
        Finish();
        return;
    }
  }
}

bool DataEntry::ChooseType() {
  con_.TextBackground(Color::Black);
  con_.ClrScr();
  PickerList items{};
  // Menu texts are placed from index 1, so that index and choice agree.
  for (int i = 0; i < ExitChoice; ++i) items[static_cast<std::size_t>(i + 1)] = ChartTypes[i].text;
  const int choice =
      PickFromList(p_, 27, 12, Color::White, Color::Blue, Color::Red, 1, "SELECT BAR CHART TYPE :", items);
  // Tested before anything is cleared, so that leaving the menu keeps the present bars and titles.
  if (choice == 0 || choice == ExitChoice) return false;
  ClearChartArea(c_);
  const ChartType& type = ChartTypes[choice - 1];
  c_.Horizontal = type.horizontal;
  c_.Pareto = type.pareto;
  c_.ThreeD = type.three_d;
  c_.PieChart = type.pie;
  SetDefaultTitleFonts(c_);
  return true;
}

// The leading :: reaches the function that takes a chart; without it the name would find this
// member, which takes no argument.
void DataEntry::SetNewChartDefaults() { ::SetNewChartDefaults(c_); }

// Closes all windows first because it also runs when the user comes back from the grid, whose
// windows would otherwise pile up.
bool DataEntry::EntryScreen() {
  CloseAllWindows(p_);
  OpenWindow(p_, 1, 1, 79, 24, Color::White, Color::Blue, true);
  SetCells(Color::Red, Color::LightGray);
  WriteAt(con_, 2, 5, mode_ == EntryMode::Add ? "EDIT MODE:" : "CREATE MODE:");
  con_.GotoXY(2, 6);
  if (c_.PieChart) {
    con_.Write("PIE CHART");
  } else {
    con_.Write(c_.Horizontal ? "HORIZONTAL " : "VERTICAL ");
    if (c_.Pareto) con_.Write("PARETO ");
    con_.Write("CHART");
  }
  if (c_.ThreeD) WriteAt(con_, 2, 7, "3D");
  if (mode_ == EntryMode::Add) WriteAt(con_, 2, 8, FileBaseName(c_.FileName) + ".BAR");

  // Fills a title to 50 characters, the width its edit field has below, so the whole field is
  // painted in the field colours.
  auto padded = [](std::string_view title) {
    std::string text(title);
    if (text.size() < 50) text.resize(50, ' ');
    return text;
  };
  WriteAt(con_, 20, 1, padded(c_.TopTitle));
  WriteAt(con_, 20, 2, padded(c_.SecondTitle));
  SetCells(Color::White, Color::Blue);
  WriteAt(con_, 5, 1, "TOP TITLE :    ");
  WriteAt(con_, 5, 2, "SECOND TITLE : ");

  con_.SetBlockCursor();
  SetCells(Color::Red, Color::LightGray);
  // The field number is also its screen row. Up in the second title returns to the first; in the
  // first title Up moves on like the other exit keys, as there is nothing above it.
  for (int field = 1; field <= 2;) {
    Text80& title = field == 1 ? c_.TopTitle : c_.SecondTitle;
    const uint8_t key = EditLine(p_, title, 50, 20, field, TextChars, EditExitKeys);
    if (key == Key::Esc) return false;
    field = (field == 2 && key == Key::Up) ? 1 : field + 1;
  }

  SetCells(Color::White, Color::Green);
  WriteAt(con_, 20, 3, "  Press ESC for blank entry to exit. F2 to merge. ");
  con_.TextBackground(Color::Red);
  WriteAt(con_, 20, 4, std::string("  Values     Labels") + std::string(20, ' '));
  OpenGrid();
  return true;
}

// The horizontal window spans 57 columns and the other 39, each for its own label width.
void DataEntry::OpenGrid() {
  con_.TextColor(Color::White);
  if (c_.Horizontal)
    OpenWindow(p_, 14, 6, 70, 25, Color::White, Color::Red, true);
  else
    OpenWindow(p_, 21, 6, 59, 25, Color::White, Color::Red, true);
}

void DataEntry::DrawEmptyGrid() {
  con_.TextBackground(Color::Red);
  con_.ClrScr();
  for (int row = 1; row <= GridRows; ++row) {
    con_.GotoXY(1, row);
    SetCells(Color::White, Color::LightGray);
    // Two digits and nine blanks cover the 11 columns that DrawRow fills with a three-column
    // number and an eight-column value.
    con_.Write(FormatInteger(row, 2) + std::string(9, ' '));
    con_.TextBackground(Color::Red);
    con_.Write(' ');
    SetCells(Color::Red, Color::LightGray);
    std::string label = c_.BarLabel[row].str();
    if (label.size() < static_cast<std::size_t>(LabelWidth())) label.resize(static_cast<std::size_t>(LabelWidth()), ' ');
    con_.Write(label);
  }
}

// Leaves current_ on the bar before the one to enter, because Advance always follows and steps
// forward. A new chart therefore starts at 0 and an existing one at its last bar.
void DataEntry::StartGrid() {
  DrawEmptyGrid();
  if (mode_ == EntryMode::Create) {
    current_ = 0;
    row_ = 0;
    // Entry begins again at bar 1, but the bars already there must survive: with 5 bars this
    // becomes 6, and Finish still keeps 5 if the user stops early.
    highest_ = c_.BarCount > 0 ? c_.BarCount + 1 : 0;
    return;
  }
  // The bars of the chart, each line ended so that the grid scrolls as they go by.
  const int count = BarsInTable(c_.BarCount);
  con_.GotoXY(1, 1);
  for (int bar = 1; bar <= count; ++bar) {
    DrawRow(con_.WhereY(), bar);
    con_.WriteLn();
  }
  current_ = count;
  // Advance raises this by one: with 12 bars it becomes 13, and Esc at once keeps 12.
  highest_ = count;
  row_ = std::min(count, GridRows);
}

// A green cell shows that the bar is marked for the breakout file.
void DataEntry::DrawNumberCell(int row, int bar) {
  con_.GotoXY(1, row);
  SetCells(Color::White, c_.BarBreakout[bar] ? Color::Green : Color::LightGray);
  con_.Write(FormatInteger(bar, 2) + " ");
}

void DataEntry::DrawRow(int row, int bar) {
  DrawNumberCell(row, bar);
  SetCells(Color::Red, Color::LightGray);
  // The grid shows one decimal whatever the chart's own setting is; the stored value is not
  // rounded.
  std::string value = FormatFixed(c_.BarValue[bar], 5, 1);
  if (value.size() < 8) value.resize(8, ' ');
  WriteAt(con_, GridValueColumn, row, value);
  con_.TextBackground(Color::Red);
  WriteAt(con_, GridLabelColumn - 1, row, " ");
  con_.TextBackground(Color::LightGray);
  std::string label = c_.BarLabel[bar].str();
  if (label.size() < static_cast<std::size_t>(LabelWidth())) label.resize(static_cast<std::size_t>(LabelWidth()), ' ');
  WriteAt(con_, GridLabelColumn, row, label);
  con_.TextBackground(Color::Red);
  con_.ClrEol();
}

// Covers the same columns as DrawRow, so the widths must stay in step. Only the screen is emptied;
// the bar keeps its value and label.
void DataEntry::DrawBlankRow(int row, int bar) {
  DrawNumberCell(row, bar);
  SetCells(Color::Red, Color::LightGray);
  WriteAt(con_, GridValueColumn, row, std::string(8, ' '));
  con_.TextBackground(Color::Red);
  con_.Write(' ');
  con_.TextBackground(Color::LightGray);
  con_.Write(std::string(static_cast<std::size_t>(LabelWidth()), ' '));
  con_.TextBackground(Color::Red);
  con_.ClrEol();
}

// Callers must make sure that current_ is below MaxBars. The row stops at 18 while the bar number
// goes on, so bar 30 is also entered on row 18.
void DataEntry::Advance() {
  con_.SetBlockCursor();
  ++current_;
  if (row_ < GridRows) ++row_;
  highest_ = std::max(highest_, current_);
  DrawCurrentRow();
}

// The row of the bar whose value is edited next. On the bottom row it starts empty unless
// the bar was reached with Up, Down or PgDn; Left back from a label there empties it too.
void DataEntry::DrawCurrentRow() {
  DrawRow(row_, current_);
  const uint8_t last = p_.dialogs.LastKey;
  if (row_ == GridRows && last != Key::Up && last != Key::Down && last != Key::PgDn)
    DrawBlankRow(row_, current_);
}

// The number reader leaves its exit key in LastKey. Keys without a case here, such as Enter, lead
// on to the label.
Step DataEntry::EditValue() {
  SetCells(Color::Red, Color::LightGray);
  ReadRealAt(p_, c_.BarValue[current_], GridValueColumn, row_);
  switch (p_.dialogs.LastKey) {
    case Key::F2:
      // BarCount has to include the bars typed so far before the merge works on the chart. On bar
      // 6 that means the first five.
      KeepBarsReached();
      MergeChartFile(p_);  // its own window closes over the grid again
      return Step::Grid;
    case Key::Esc:
      return Step::Finish;
    case Key::Up:
      // There is no bar above the first, so Up offers the titles instead; a no returns to the same
      // value.
      if (current_ == 1) {
        if (BackUpToTitles()) {
          KeepBarsReached();
          return Step::Titles;
        }
        return Step::Value;
      }
      MoveUp();
      DrawCurrentRow();
      return Step::Value;
    case Key::PgDn:
      c_.BarBreakout[current_] = !c_.BarBreakout[current_];
      // Redrawn before the scroll, after which row_ no longer points at this bar's line.
      DrawNumberCell(row_, current_);
      ScrollIfAtBottom();
      return current_ < MaxBars ? Step::Advance : Step::Finish;
    case Key::Down:
      ScrollIfAtBottom();
      return current_ < MaxBars ? Step::Advance : Step::Finish;
    default:
      return Step::Label;
  }
}

// Routes keys much as EditValue does, but Up stays in the label column and goes to the label
// above. On bar 1 Up simply moves forward.
Step DataEntry::EditLabel() {
  // Left leaves the label for the value of the same bar, so it is an exit key here.
  static constexpr ByteSet LabelExitKeys = EditExitKeys | ByteSet{Key::Left};
  SetCells(Color::Red, Color::LightGray);
  const uint8_t key = EditLine(p_, c_.BarLabel[current_], LabelWidth(), GridLabelColumn, row_, TextChars, LabelExitKeys);
  if (key == Key::Esc) return Step::Finish;
  if (key == Key::Left) {
    DrawCurrentRow();
    return Step::Value;
  }
  if (key == Key::Up && current_ > 1) {
    MoveUp();
    DrawRow(row_, current_);
    return Step::Label;
  }
  ScrollIfAtBottom();
  return current_ < MaxBars ? Step::Advance : Step::Finish;
}

// Waits for a key and then empties the keyboard buffer, so that repeated Up strokes do not answer
// the question by accident.
bool DataEntry::BackUpToTitles() {
  ErrorBeep(p_);
  editing::WaitForAnyKey(p_);
  while (con_.KeyPressed()) con_.ReadKey();
  SetCells(Color::Red, Color::LightGray);
  OpenWindow(p_, 20, 12, 60, 14, Color::Red, Color::LightGray, true);
  con_.TextColor(Color::Red);
  con_.Write(" Back up to titles? (Y/N) : ");
  const bool yes = AskYesNo(p_, false);
  CloseWindow(p_);
  return yes;
}

// One bar back. On the top row the grid scrolls down to make room, so the bar being
// edited always stands on a visible row.
void DataEntry::MoveUp() {
  // Callers make sure that a bar comes before this one, and draw the row themselves afterwards.
  --current_;
  if (row_ > 1) {
    --row_;
    return;
  }
  con_.TextBackground(Color::Red);
  con_.GotoXY(1, 1);
  con_.InsLine();
}

// Removes the top line when the cursor is on the last row, which frees that row for the next bar:
// after bar 18 is entered on row 18, bar 19 is drawn there. Higher up, as after several Up keys,
// nothing scrolls and Advance just moves down.
void DataEntry::ScrollIfAtBottom() {
  if (current_ > GridRows - 1 && con_.WhereY() >= GridRows) {
    con_.TextBackground(Color::Red);
    con_.GotoXY(1, 1);
    con_.DelLine();
  }
}

void DataEntry::Finish() {
  // The bar being entered at Esc does not count: leaving on bar 6 keeps 5, and leaving on bar 1 of
  // a new chart keeps none. AskBreakout relies on this count, so it comes first.
  c_.BarCount = static_cast<int16_t>(std::clamp(highest_ - 1, 0, MaxBars));
  CloseWindow(p_);
  c_.DataFont = 0;
  c_.DataFontSize = 1;
  if (mode_ == EntryMode::Create) {
    // A horizontal chart takes the full page from 16 bars on.
    c_.FullPage = c_.BarCount > 15 && c_.Horizontal;
    for (int i = 1; i <= MaxBars; ++i) {
      c_.BarColor[i] = 7;
      // Pie slices run through patterns 1 to 7 and start over, so slice 8 gets pattern 1 again.
      // All 80 slots are filled, not just the bars in use.
      c_.BarPattern[i] = c_.PieChart ? static_cast<int16_t>((i - 1) % 7 + 1) : 10;
    }
  }
  AskBreakout();
  CloseAllWindows(p_);
  // Only a new chart gets a fresh layout; an edited one keeps its own.
  if (mode_ == EntryMode::Create) ResetLayout(p_, false, c_.BarCount);
  con_.SetNormalCursor();
}

// Counts marks only among the bars that were kept. Without marks nothing is asked, and a blank
// name saves nothing. The window opened here is closed by Finish, which closes all windows next.
void DataEntry::AskBreakout() {
  for (int i = 1; i <= c_.BarCount; ++i)
    if (c_.BarBreakout[i]) ++c_.BreakoutCount;
  if (c_.BreakoutCount < 1) return;
  con_.TextColor(Color::White);
  OpenWindow(p_, 10, 10, 70, 15, Color::White, Color::Red, true);
  con_.TextColor(Color::White);
  con_.Write("Breakout filename: ");
  Text80 name;
  EditLine(p_, name, BreakoutNameLength, con_.WhereX(), con_.WhereY(), TextChars, EditExitKeys);
  if (IsBlank(name)) return;
  SaveChartFile(p_, c_.BarCount, c_.LeftMargin, c_.TopMargin, c_.RightMargin, c_.BottomMargin, name,
                /*interactive=*/true, /*breakout=*/true);
  // The breakout file holds only the marked bars: the chart itself is still unsaved.
  c_.Saved = false;
}

}  // namespace

// Each call builds a new DataEntry, so no grid position carries over from one session to the next.
void EnterChartData(Program& p, EntryMode mode) { DataEntry(p, mode).Run(); }
