#include "shell/dialogs/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/dialogs/keys.h"
#include "shell/dialogs/windows.h"
#include "support/scripted_program.h"

namespace {

struct EditResult {
  std::string text;
  uint8_t key = 0;
  int beeps = 0;
  std::string field;  // what the screen shows in the field afterwards
};

constexpr int FieldX = 10, FieldY = 3;

EditResult Edit(std::string_view before, int width, std::string_view keys,
                const ByteSet& allowed = TextChars, const ByteSet& exits = EditExitKeys) {
  Harness h(keys);
  std::string text(before);
  const uint8_t key = EditLine(h.p, text, width, FieldX, FieldY, allowed, exits);
  EXPECT_EQ(h.p.dialogs.LastKey, key);
  EXPECT_TRUE(h.device.ScriptUsedUp()) << "keys left over";
  return {text, key, h.device.ErrorBeeps(),
          CellsText(h.console, FieldX, FieldY, std::max<int>(width, static_cast<int>(text.size())))};
}

TEST(LineEditor, KeyRules) {
  const struct {
    std::string_view before;
    int width;
    std::string_view keys, after;
    int beeps;
  } cases[] = {
      {"OLD", 5, "A<Enter>", "A", 0},                       // the first key replaces
      {"OLD", 5, "<Right>A<Enter>", "OALD", 0},             // a movement first keeps it
      {"12345", 5, "<Right><Right>9<Enter>", "12934", 0},   // full: the last one drops
      {"12345", 5, "<C-f>9<Enter>", "12345", 1},            // full at the end: refused
      {"AB", 5, "<Right><Right>CD<Enter>", "ABCD", 0},
      {"OLD", 5, "<#123><Enter>", "OLD", 1},                // "{" is outside TextChars
      {"OLD", 5, "<Right>~<Enter>", "OLD", 1},
      {"OLD", 5, "ab c<Enter>", "ab c", 0},                 // small letters and blanks stay
      {"ABC", 5, "<C-f>D<Enter>", "ABCD", 0},
      {"ABC", 5, "<C-a>X<Enter>", "XABC", 0},
      {"ABC", 5, "<Right><Right><Left>X<Enter>", "AXBC", 0},
      {"ABC", 5, "<C-d><C-d><C-s>X<Enter>", "AXBC", 0},
      {"ABC", 5, "<Left>X<Enter>", "XABC", 0},              // Left at the start stays
      {"ABC", 5, "<C-f><Right>X<Enter>", "ABCX", 0},        // Right at the end stays
      {"ABC", 5, "<Del><Enter>", "BC", 0},
      {"ABC", 5, "<C-g><C-g><Enter>", "C", 0},
      {"ABC", 5, "<C-f><Del><Enter>", "ABC", 0},            // nothing under the cursor
      {"ABC", 5, "<Right><BkSp><Enter>", "BC", 0},
      {"ABC", 5, "<BkSp><Enter>", "ABC", 0},                // nothing before the cursor
      {"ABC", 5, "<Ins><C-b><Enter>", "ABC", 0},            // other keys do nothing
      {"ABCDEFG", 5, "<Right>X<Enter>", "AXBCDEF", 0},      // longer than the field
      {"ABCDEFG", 5, "<C-f>X<Enter>", "ABCDEFG", 1},
      {"", 3, "WXYZ<Enter>", "WXY", 1},
      {"OLD", 5, "X<Esc>", "X", 0},                         // Esc keeps the change
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " + " + std::string(c.keys));
    const EditResult r = Edit(c.before, c.width, c.keys);
    EXPECT_EQ(r.text, c.after);
    EXPECT_EQ(r.beeps, c.beeps);
  }
}

TEST(LineEditor, ScreenShowsTheTextPaddedToTheField) {
  EXPECT_EQ(Edit("OLD TEXT", 8, "A<Enter>").field, "A       ");
  EXPECT_EQ(Edit("ABCDE", 8, "<Right><Right><Del><Enter>").field, "ABDE    ");
  EXPECT_EQ(Edit("ABCDE", 8, "<C-f><BkSp><BkSp><Enter>").field, "ABC     ");
  EXPECT_EQ(Edit("LONGER THAN", 5, "<Enter>").field, "LONGER THAN");
}

TEST(LineEditor, ExitKeysEndTheEditWithTheirCode) {
  const struct {
    std::string_view keys;
    uint8_t code;
  } cases[] = {
      {"<Enter>", Key::Enter}, {"<Esc>", Key::Esc},     {"<Tab>", Key::Tab},
      {"<S-Tab>", Key::ShiftTab}, {"<Home>", Key::Home}, {"<End>", Key::End},
      {"<PgUp>", Key::PgUp},   {"<PgDn>", Key::PgDn},   {"<Up>", Key::Up},
      {"<Down>", Key::Down},   {"<F1>", Key::F1},       {"<F2>", Key::F2},
      {"<F10>", Key::F10},     {"<C-n>", Key::CtrlN},   {"<C-v>", Key::CtrlV},
      {"<C-y>", Key::CtrlY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const EditResult r = Edit("OLD", 5, c.keys);
    EXPECT_EQ(r.key, c.code);
    EXPECT_EQ(r.text, "OLD");
  }
}

TEST(LineEditor, ExitKeyIsComparedAndReportedInCapitals) {
  const ByteSet exits{Key::Enter, 'Q'};
  const EditResult r = Edit("OLD", 5, "<Right>xq", TextChars, exits);
  EXPECT_EQ(r.key, 'Q');
  EXPECT_EQ(r.text, "OxLD");
}

TEST(LineEditor, FileNameCharsRefuseWildcardsAndBlanksButTakeDashAndUnderscore) {
  const EditResult r = Edit("", 24, "C:\\a*b?c d-e_f+g.BAR<Enter>", FileNameChars);
  EXPECT_EQ(r.text, "C:\\abcd-e_fg.BAR");
  EXPECT_EQ(r.beeps, 4);
}

TEST(LineEditor, CtrlCEndsTheProgramWithTheMessageOnTheBottomRow) {
  Harness h("AB<C-c>");
  h.console.TextColor(Color::Yellow);
  h.console.TextBackground(Color::Blue);
  InitWindows(h.p);
  OpenWindow(h.p, 5, 5, 40, 10, 15, Color::Blue, true);
  std::string text = "OLD";
  try {
    EditLine(h.p, text, 10, 2, 2, TextChars, EditExitKeys);
    FAIL() << "the edit returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(CellsText(h.console, 1, 25, 80),
            "Program terminated by user" + std::string(80 - 26, ' '));
  EXPECT_EQ(h.console.AttrAt(1, 25), 0x07);
  EXPECT_EQ(h.console.AttrAt(80, 25), 0x07);
}

// ONE, TWO and THREE picked in a box at (10, 5) with the keys: the box's items stand on
// rows 6 to 8, inside columns 11 to 17.
void ExpectPicked(std::string_view keys, int initial, int chosen) {
  Harness h(keys);
  h.p.dialogs.PickerItems[1] = "ONE";
  h.p.dialogs.PickerItems[2] = "TWO";
  h.p.dialogs.PickerItems[3] = "THREE";
  EXPECT_EQ(PickFromList(h.p, 10, 5, Color::White, Color::Blue, Color::Red, initial, "PICK",
                         h.p.dialogs.PickerItems),
            chosen);
  EXPECT_EQ(h.p.dialogs.PickerItemCount, 3);
  EXPECT_TRUE(h.device.ScriptUsedUp());
}

TEST(ListPicker, ChoosesWithWrappingArrows) {
  const struct {
    std::string_view keys;
    int initial, chosen;
  } cases[] = {
      {"<Enter>", 1, 1},
      {"<Up><Enter>", 1, 3},                // wraps to the last non-empty item
      {"<Down><Down><Down><Enter>", 1, 1},  // and from the last to the first
      {"<Down><Enter>", 2, 3},
      {"<Esc>", 2, 0},
      {"x<Left><Tab><C-c><Down><Enter>", 1, 2},  // other keys do nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ExpectPicked(c.keys, c.initial, c.chosen);
  }
}

TEST(ListPicker, MouseMovesTheHighlightAndChoosesAsTheKeysDo) {
  const struct {
    std::string_view keys;
    int initial, chosen;
  } cases[] = {
      {"<click:12,7><click:12,7>", 1, 2},     // a click highlights, a second chooses
      {"{<click:17,8><click:17,8>}", 1, 3},   // a double click, both typed ahead
      {"<click:11,6>", 1, 1},                 // the highlighted item: chosen at once
      {"<click:11,6><Enter>", 3, 1},          // walks up as far as it has to
      {"<click:12,8><Up><Enter>", 1, 2},      // and the keys go on from there
      {"<wheel:down><wheel:down><Enter>", 1, 3},
      {"<wheel:up><Enter>", 1, 3},            // wraps as Up does
      // Beside every item: the frame, right of the box, the title, below the box.
      {"<click:10,7><click:18,7><click:19,7><click:12,4><click:12,9><Enter>", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ExpectPicked(c.keys, c.initial, c.chosen);
  }
}

TEST(ListPicker, DrawsTitleBoxAndHighlight) {
  Harness h("<Down><Enter>");
  ClearPickerItems(h.p);
  h.p.dialogs.PickerItems[1] = "ONE";
  h.p.dialogs.PickerItems[2] = "TWO";
  h.p.dialogs.PickerItems[3] = "THREE";
  ASSERT_EQ(PickFromList(h.p, 10, 5, Color::Yellow, Color::Blue, Color::Red, 1, "PICK",
                         h.p.dialogs.PickerItems),
            2);
  const auto& seen = h.device.ScreensSeen();
  ASSERT_EQ(seen.size(), 2u);
  // Longest item 5: box from column 10 to 18, rows 5 to 9; title centred on row 4.
  EXPECT_EQ(CellsText(seen[0], 12, 4, 4), "PICK");
  EXPECT_EQ(CellsText(seen[0], 10, 5, 9), "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8");
  EXPECT_EQ(CellsText(seen[0], 10, 6, 9), "\xB3 ONE   \xB3");
  EXPECT_EQ(CellsText(seen[0], 10, 8, 9), "\xB3 THREE \xB3");
  EXPECT_EQ(CellsText(seen[0], 10, 9, 9), "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBE");
  auto attr = [](const std::vector<uint8_t>& m, int col, int row) {
    return m[static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2 + 1)];
  };
  EXPECT_EQ(attr(seen[0], 11, 6), 0x4E);  // item 1 highlighted, the whole row
  EXPECT_EQ(attr(seen[0], 17, 6), 0x4E);
  EXPECT_EQ(attr(seen[0], 12, 7), 0x1E);
  EXPECT_EQ(attr(seen[1], 12, 6), 0x1E);  // after Down: item 2
  EXPECT_EQ(attr(seen[1], 12, 7), 0x4E);
  // Closed again: the box is gone, the title stays.
  EXPECT_EQ(CellsText(h.console, 10, 6, 9), std::string(9, ' '));
  EXPECT_EQ(CellsText(h.console, 12, 4, 4), "PICK");
  EXPECT_EQ(h.p.dialogs.windows.depth, 0);
}

TEST(ListPicker, NoItemsChoosesNothing) {
  Harness h;
  ClearPickerItems(h.p);
  EXPECT_EQ(PickFromList(h.p, 10, 5, 15, 1, 4, 1, "EMPTY", h.p.dialogs.PickerItems), 0);
  EXPECT_EQ(h.p.dialogs.PickerItemCount, 0);
}

}  // namespace
