/*
 * Walks the user through the chart's text fields and writes each answer straight into the chart,
 * so there is no cancel that brings old values back. Titles and notes are small state machines:
 * the key that ended a field decides whether the next one is the field before or after it. Which
 * fields take part depends on whether the chart is horizontal. Labels are instead picked by number
 * from the listing, in a loop that runs until the user declines another. Each dialog marks the
 * chart unsaved on entry, whether or not a text is then changed, and title densities are a
 * follow-up question of the title dialog.
 */
#include "editing/text_dialogs.h"

#include "editing/data_entry.h"
#include "editing/listing.h"
#include "editing/message_line.h"
#include "editing/private/peer_calls.h"
#include "editing/private/screen_text.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/keys.h"
#include "shell/dialogs/line_editor.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

using editing::ReadIntegerAtCursor;
using editing::WriteAt;

uint8_t EditAtCursor(Program& p, Text80& text, int width) {
  return EditLine(p, text, width, p.console.WhereX(), p.console.WhereY(), TextChars, EditExitKeys);
}

// A colour field under its strip of colour numbers.
bool ReadTitleColor(Program& p, int strip_row, const char* prompt, int16_t& color) {
  // The result tells the caller to go back: it is true when Up ended the number. LastKey holds the
  // latest ending key, so no other input may come between the read and the return.
  ShowColorNumbers(p, strip_row);
  p.console.TextColor(Color::White);
  p.console.Write(prompt);
  ReadIntegerAtCursor(p, color);
  return p.dialogs.LastKey == Key::Up;
}

// The width limit for a bar label follows the chart's orientation.
int LabelFieldWidth(const ChartDocument& c) { return c.Horizontal ? HorizontalLabelWidth : VerticalLabelWidth; }

}  // namespace

void EditTitles(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  console.SetDirectVideo(true);
  c.Saved = false;
  WipeScreen(p);
  const bool vertical = !c.Horizontal;

  // A vertical chart passes through the fields in this order. A horizontal one skips Vertical,
  // going from Second straight to TopColor.
  enum Field { Top, Second, Vertical, TopColor, SecondColor, VerticalColor, Done };
  Field field = Top;
  while (field != Done) {
    switch (field) {
      case Top:
        WriteAt(console, 5, 5, "TOP TITLE --> ");
        EditAtCursor(p, c.TopTitle, TitleLength);
        field = Second;  // Up here simply goes on
        break;
      case Second:
        WriteAt(console, 5, 6, "Second title --> ");
        EditAtCursor(p, c.SecondTitle, TitleLength);
        field = p.dialogs.LastKey == Key::Up ? Top : (vertical ? Vertical : TopColor);
        break;
      case Vertical:
        WriteAt(console, 5, 7, "Vertical title --> ");
        EditAtCursor(p, c.VerticalTitle, VerticalTitleLength);
        console.TextColor(Color::White);
        field = p.dialogs.LastKey == Key::Up ? Second : TopColor;
        break;
      case TopColor:
        // A horizontal chart has no field before this one: Up asks it again.
        if (ReadTitleColor(p, 15, " Color for top title: ", c.TopTitleColor))
          field = vertical ? Vertical : TopColor;
        else
          field = SecondColor;
        break;
      case SecondColor:
        field = ReadTitleColor(p, 16, " Color for second title: ", c.SecondTitleColor) ? TopColor : VerticalColor;
        break;
      case VerticalColor:
        field = ReadTitleColor(p, 17, " Color for vertical: ", c.VerticalTitleColor) ? SecondColor : Done;
        break;
      case Done:
        break;
    }
  }
  console.WriteLn();
  console.Write("Edit title density? (Y/N): ");
  if (AskYesNo(p, true))
    EditTitleDensities(p, vertical);
}

void EditTitleDensities(Program& p, bool ask_vertical) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  console.TextColor(Color::White);
  OpenWindow(p, 10, 10, 70, 15, Color::White, Color::Red, true);
  console.TextColor(Color::White);
  // Repeats until the number lies in 0..4, so 5 or -1 brings the same question again on a new row.
  // The number is read into the chart's own field, and the loop cannot be left while a refused
  // value stands there.
  auto ask = [&](const char* prompt, int16_t& density) {
    do {
      console.WriteLn();
      console.Write(prompt);
      ReadIntegerAtCursor(p, density);
    } while (density < 0 || density > MaxDensity);
  };
  ask(" Density rating for Top Title? (1..4): ", c.TopTitleDensity);
  ask(" Density rating for Second Title? (1..4): ", c.SecondTitleDensity);
  if (ask_vertical) ask(" Density rating for Vertical Title? (1..4): ", c.VerticalTitleDensity);
  console.TextBackground(Color::Blue);
  CloseWindow(p);
}

void EditNotes(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  const bool vertical = !c.Horizontal;
  c.Saved = false;
  console.TextColor(Color::White);
  OpenWindow(p, 1, 5, 80, 15, Color::White, Color::Red, true);
  console.TextColor(Color::White);

  if (vertical) {
    // The label may have 77 characters, which do not fit in an 80-column window after a prompt of
    // 14, so it is edited on the row below.
    WriteAt(console, 2, 1, "Y axis label: ");
    console.WriteLn();
  }
  const char* note_prompts[] = {"Note 1: ", "Note 2: ", "Note 3: ", "Note 4: "};
  Text80* notes[] = {&c.Note1, &c.Note2, &c.Note3, &c.Note4};
  // All notes are shown before any is edited. Note i stands on row 3 + i, which is the row 2 +
  // field used for editing, as field is i + 1. The prompt takes 8 columns from column 2, so the
  // text begins at column 10.
  for (int i = 0; i < 4; ++i) {
    WriteAt(console, 2, 3 + i, note_prompts[i]);
    console.Write(*notes[i]);
  }
  if (!vertical) {
    // The prompt is 19 characters long from column 2, which puts the text at column 21, where the
    // edit field opens later.
    WriteAt(console, 2, 7, "Label Description: ");
    console.Write(c.LabelDescription);
  }

  // Fields in order: 0 the Y-axis label (vertical charts), 1..4 the notes, 5 the label
  // description (horizontal charts).
  const int first = vertical ? 0 : 1;
  const int last = vertical ? 4 : 5;
  for (int field = first; field <= last;) {
    uint8_t key = 0;
    if (field == 0)
      key = EditLine(p, c.YAxisLabel, YAxisLabelLength, 2, 2, TextChars, EditExitKeys);
    else if (field <= 4)
      key = EditLine(p, *notes[field - 1], NoteLength, 10, 2 + field, TextChars, EditExitKeys);
    else
      key = EditLine(p, c.LabelDescription, LabelDescriptionLength, 21, 7, TextChars, EditExitKeys);
    if (key == Key::Esc) break;
    // Up in the first field has nothing to go back to and moves on like any other key. Leaving the
    // last field forwards makes field exceed last, which ends the loop: in a vertical chart 4
    // becomes 5.
    field = (key == Key::Up && field > first) ? field - 1 : field + 1;
  }
  CloseAllWindows(p);
  console.TextBackground(Color::Black);
}

void EditLabels(Program& p) {
  ChartDocument& c = p.chart;
  Console& console = p.console;
  c.Saved = false;
  // Without bars no label number could be taken.
  if (c.BarCount < 1) return;
  // There is at least one bar here, so the listing has opened its window, and the CloseWindow at
  // the end has that window to close.
  ListChartData(p);
  ClearMessageLine(p);
  int16_t n = 1;
  bool again = true;
  while (again) {
    console.Write("Label number to change --> ");
    ReadIntegerAtCursor(p, n);
    // The number is checked before it is used as an index into BarLabel. After a refusal the row
    // is cleared, because the question is written again from its first column.
    if (n < 1 || n > BarsInTable(c.BarCount)) {
      ErrorBeep(p);
      ClearMessageLine(p);
      continue;
    }
    ClearMessageLine(p);
    console.Write(c.BarLabel[n]);
    console.Write(" = ");
    // The field opens at the cursor, right of the " = ", so the old label stays readable on the
    // left while the new one is typed.
    EditLine(p, c.BarLabel[n], LabelFieldWidth(c), console.WhereX(), console.WhereY(), TextChars, EditExitKeys);
    ClearMessageLine(p);
    console.Write("Change another label? (Y/N) ");
    again = AskYesNo(p, true);
  }
  CloseWindow(p);
}
