/*
 * Opens and closes windows on a scripted console and compares the console's state before and
 * after. OpenWindow saves what it is about to cover, draws the frame and makes the inside the
 * console's current window; CloseWindow puts the latest saved state back, so windows close in the
 * reverse of the order they were opened. The depth counts those open, and InitWindows has to run
 * before the first open to start it at zero.
 */
#include "shell/dialogs/windows.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/scripted_program.h"

namespace {

// What a close has to put back: the whole screen memory, the window's edges and the cursor. The
// current text colour is not included, so these comparisons say nothing about it.
struct ConsoleState {
  std::vector<uint8_t> screen;
  int left, top, right, bottom, x, y;
  friend bool operator==(const ConsoleState&, const ConsoleState&) = default;
};

ConsoleState StateOf(const Console& c) {
  const auto m = c.ScreenMemory();
  // The bytes are copied because ScreenMemory is a view of the live cells, and a view kept for
  // later would change along with the screen.
  return {{m.begin(), m.end()}, c.WindowLeft(), c.WindowTop(), c.WindowRight(), c.WindowBottom(),
          c.WhereX(),           c.WhereY()};
}

// A screen where every cell differs from its neighbours, so a misplaced restore shows.
void FillPattern(Console& c) {
  auto m = c.ScreenMemory();
  // Byte values step by 7, so the cell to the right differs by 14 and the cell below, 160 bytes
  // on, by 96 (1120 mod 256).
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint8_t>(i * 7 + 3);
}

TEST(Windows, NestedWindowsRestoreScreenWindowAndCursor) {
  Harness h;
  FillPattern(h.console);
  InitWindows(h.p);
  // A window smaller than the screen and a cursor away from its corner make sure that the close
  // restores saved values, not the defaults.
  h.console.Window(3, 4, 70, 20);
  h.console.GotoXY(5, 6);
  const struct {
    int left, top, right, bottom;
  } windows[] = {{5, 5, 60, 15}, {20, 8, 75, 22}, {1, 1, 80, 25}};
  std::vector<ConsoleState> before;
  for (const auto& w : windows) {
    before.push_back(StateOf(h.console));
    OpenWindow(h.p, w.left, w.top, w.right, w.bottom, Color::White, Color::Blue, true);
    h.console.Write("text inside, long enough to wrap round the window's edge and on");
    h.console.GotoXY(2, 3);
  }
  EXPECT_EQ(h.p.dialogs.windows.depth, 3);
  // before[i] was taken just before window i opened, so going backwards each close must arrive
  // exactly at its own entry.
  for (int i = 2; i >= 0; --i) {
    SCOPED_TRACE(i);
    CloseWindow(h.p);
    EXPECT_EQ(StateOf(h.console), before[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(h.p.dialogs.windows.depth, 0);
}

TEST(Windows, FrameInCurrentColourOnNewBackground) {
  Harness h;
  InitWindows(h.p);
  h.console.TextColor(Color::Yellow);
  h.console.TextBackground(Color::Black);
  OpenWindow(h.p, 10, 5, 20, 8, Color::White, Color::Blue, true);
  const Console& c = h.console;
  EXPECT_EQ(CellsText(c, 10, 5, 11), "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8");
  EXPECT_EQ(CellsText(c, 10, 6, 11), "\xB3         \xB3");
  EXPECT_EQ(CellsText(c, 10, 7, 11), "\xB3         \xB3");
  EXPECT_EQ(CellsText(c, 10, 8, 11), "\xD4\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBE");
  EXPECT_EQ(c.AttrAt(10, 5), 0x1E);  // yellow on blue: the foreground argument is not used
  EXPECT_EQ(c.AttrAt(20, 8), 0x1E);
  EXPECT_EQ(c.AttrAt(15, 6), 0x1E);  // inside, cleared on the new background
  EXPECT_EQ(c.CharAt(9, 5), ' ');
  EXPECT_EQ(c.AttrAt(9, 5), 0x07);   // outside untouched
  // The current window is the frame less one cell on each side: columns 10 to 20 and rows 5 to 8
  // leave 11 to 19 and 6 to 7.
  EXPECT_EQ(c.WindowLeft(), 11);
  EXPECT_EQ(c.WindowTop(), 6);
  EXPECT_EQ(c.WindowRight(), 19);
  EXPECT_EQ(c.WindowBottom(), 7);
  EXPECT_EQ(c.WhereX(), 1);
  EXPECT_EQ(c.WhereY(), 1);
}

TEST(Windows, FrameThroughTheConsoleWhenDirectVideoIsOff) {
  Harness direct, through;
  through.console.SetDirectVideo(false);
  // Both consoles get the same calls and differ only in direct video, so any difference comes from
  // the way the frame is written.
  for (Harness* h : {&direct, &through}) {
    InitWindows(h->p);
    h->console.TextColor(Color::LightCyan);
    OpenWindow(h->p, 3, 2, 79, 24, Color::White, Color::Magenta, true);
  }
  EXPECT_EQ(StateOf(through.console), StateOf(direct.console));
}

TEST(Windows, FullScreenFrameDoesNotScroll) {
  Harness h;
  InitWindows(h.p);
  OpenWindow(h.p, 1, 1, 80, 25, Color::White, Color::Black, true);
  // Writing the last cell of a window normally scrolls it up a row. The top corners still being on
  // row 1 shows that drawing the bottom right corner did not.
  EXPECT_EQ(h.console.CharAt(1, 1), 0xD5);
  EXPECT_EQ(h.console.CharAt(80, 1), 0xB8);
  EXPECT_EQ(h.console.CharAt(1, 25), 0xD4);
  EXPECT_EQ(h.console.CharAt(80, 25), 0xBE);
  EXPECT_EQ(h.console.CharAt(80, 24), 0xB3);
  // Text that runs to the window's last column wraps inside the frame.
  h.console.Write(std::string(100, 'x'));
  // The inside is 78 columns wide, so 78 of the characters fill row 2 and 22 go on in row 3,
  // between frame cells that must survive.
  EXPECT_EQ(h.console.CharAt(80, 2), 0xB3);
  EXPECT_EQ(h.console.CharAt(1, 3), 0xB3);
  EXPECT_EQ(h.console.CharAt(2, 3), 'x');
}

TEST(Windows, EighthWindowIsRefusedAndItsCloseKeepsTheSeventh) {
  Harness h;
  InitWindows(h.p);
  // Each window lies one cell further right and down. The seventh (i = 6) has its corner at (7, 7)
  // and its inside from (8, 8), so the word written next fills columns 8 to 14 and the refusal
  // message starts in column 15.
  for (int i = 0; i < MaxWindows; ++i) OpenWindow(h.p, 1 + i, 1 + i, 60 + i, 15 + i, 15, i % 8, true);
  h.console.Write("seventh");
  const ConsoleState seventh = StateOf(h.console);

  OpenWindow(h.p, 20, 10, 40, 12, 15, Color::Red, true);
  EXPECT_EQ(h.p.dialogs.windows.depth, MaxWindows);
  // The message is written where the cursor stood, inside the seventh window, then a line end.
  EXPECT_EQ(CellsText(h.console, 7 + 8, 8, 23), " Window nesting error. ");
  EXPECT_EQ(h.console.WhereX(), 1);
  EXPECT_EQ(h.console.WhereY(), 2);
  const ConsoleState after_message = StateOf(h.console);

  // A refused open leaves the depth alone but still uses up one close, so a caller that pairs its
  // calls does not close the window beneath by mistake.
  CloseWindow(h.p);  // pairs with the refused open
  EXPECT_EQ(StateOf(h.console), after_message);
  EXPECT_EQ(h.p.dialogs.windows.depth, MaxWindows);
  // The message stays on the screen: the paired close does not bring back the state from before
  // it.
  EXPECT_NE(after_message, seventh);

  CloseWindow(h.p);  // now the seventh itself
  EXPECT_EQ(h.p.dialogs.windows.depth, MaxWindows - 1);
}

TEST(Windows, CloseWithNothingOpenChangesNothing) {
  Harness h;
  FillPattern(h.console);
  InitWindows(h.p);
  h.console.GotoXY(7, 9);
  const ConsoleState before = StateOf(h.console);
  CloseWindow(h.p);
  CloseAllWindows(h.p);
  EXPECT_EQ(StateOf(h.console), before);
}

TEST(Windows, CloseAllWithTwoOpenRestoresTheScreen) {
  Harness h;
  FillPattern(h.console);
  InitWindows(h.p);
  const ConsoleState before = StateOf(h.console);
  OpenWindow(h.p, 5, 5, 30, 10, 15, Color::Red, true);
  OpenWindow(h.p, 10, 8, 50, 20, 15, Color::Green, true);
  CloseAllWindows(h.p);
  EXPECT_EQ(StateOf(h.console), before);
  EXPECT_EQ(h.p.dialogs.windows.depth, 0);
}

TEST(Windows, InitWindowsForgetsOpenWindowsAndLeavesThemShown) {
  Harness h;
  InitWindows(h.p);
  OpenWindow(h.p, 5, 5, 30, 10, 15, Color::Red, true);
  InitWindows(h.p);
  EXPECT_EQ(h.p.dialogs.windows.depth, 0);
  EXPECT_EQ(h.console.CharAt(5, 5), 0xD5);
  // InitWindows also gives the console its full-screen window back, where the open had narrowed it
  // to columns 6 to 29.
  EXPECT_EQ(h.console.WindowLeft(), 1);
  EXPECT_EQ(h.console.WindowBottom(), 25);
  // The saved state was forgotten, so this close finds nothing to restore and the frame stays.
  CloseWindow(h.p);
  EXPECT_EQ(h.console.CharAt(5, 5), 0xD5);
}

}  // namespace
