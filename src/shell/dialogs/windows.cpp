#include "shell/dialogs/windows.h"

#include <algorithm>

#include "program.h"
#include "shell/console/console.h"

static_assert(SavedScreenSize == ScreenMemorySize);

namespace {

constexpr uint8_t FrameTopLeft = 213, FrameTopRight = 184, FrameBottomLeft = 212,
                  FrameBottomRight = 190, FrameHorizontal = 205, FrameVertical = 179;

// Puts one frame character at a screen cell through the console, for a frame on the
// graphics screen. The bottom right cell of the screen is left out: writing there would
// scroll the whole screen up a row.
void PutFrameChar(Console& console, int col, int row, uint8_t ch) {
  if (col == ScreenColumns && row == ScreenRows) return;
  console.GotoXY(col, row);
  console.Write(static_cast<char>(ch));
}

bool OnScreen(int col, int row) { return col >= 1 && col <= ScreenColumns && row >= 1 && row <= ScreenRows; }

void DrawFrame(Console& console, int left, int top, int right, int bottom) {
  auto each_cell = [&](auto&& put) {
    put(left, top, FrameTopLeft);
    for (int col = left + 1; col < right; ++col) put(col, top, FrameHorizontal);
    put(right, top, FrameTopRight);
    for (int row = top + 1; row < bottom; ++row) {
      put(left, row, FrameVertical);
      put(right, row, FrameVertical);
    }
    put(left, bottom, FrameBottomLeft);
    for (int col = left + 1; col < right; ++col) put(col, bottom, FrameHorizontal);
    put(right, bottom, FrameBottomRight);
  };
  if (!console.DirectVideo()) {
    each_cell([&](int col, int row, uint8_t ch) { PutFrameChar(console, col, row, ch); });
    return;
  }
  // With direct video on, console text goes straight into the screen memory; the frame
  // goes there in one pass, in the current attribute, and cannot scroll the screen.
  const auto screen = console.ScreenMemory();
  const uint8_t attr = console.TextAttr();
  each_cell([&](int col, int row, uint8_t ch) {
    if (!OnScreen(col, row)) return;
    const std::size_t at = static_cast<std::size_t>(((row - 1) * ScreenColumns + (col - 1)) * 2);
    screen[at] = ch;
    screen[at + 1] = attr;
  });
  console.NoteScreenChanged();
}

}  // namespace

void InitWindows(Program& p) {
  WindowStack& w = p.dialogs.windows;
  w.left = 1, w.top = 1, w.right = ScreenColumns, w.bottom = ScreenRows;
  w.depth = 0;
  w.refused = 0;
  p.console.Window(w.left, w.top, w.right, w.bottom);
}

void OpenWindow(Program& p, int left, int top, int right, int bottom, int /*foreground*/,
                int background, bool framed) {
  Console& console = p.console;
  WindowStack& w = p.dialogs.windows;
  if (w.depth >= MaxWindows) {
    ++w.refused;
    console.WriteLn(WindowNestingMessage);
    return;
  }
  SavedWindow& saved = w.entry[static_cast<std::size_t>(++w.depth)];
  const auto screen = console.ScreenMemory();
  std::copy(screen.begin(), screen.end(), saved.screen.begin());
  // The console's own window is what is saved, so that a caller who set a text window of
  // its own gets it back with the cursor in the same place.
  saved.left = console.WindowLeft(), saved.top = console.WindowTop();
  saved.right = console.WindowRight(), saved.bottom = console.WindowBottom();
  saved.cursor_x = console.WhereX(), saved.cursor_y = console.WhereY();

  console.TextBackground(background);
  console.Window(1, 1, ScreenColumns, ScreenRows);
  if (framed) DrawFrame(console, left, top, right, bottom);
  // A frame with no room inside leaves nothing to clear (the console would refuse the
  // window and clear the whole screen instead).
  if (left + 1 <= right - 1 && top + 1 <= bottom - 1) {
    console.Window(left + 1, top + 1, right - 1, bottom - 1);
    console.ClrScr();
  }
  w.left = left + 1, w.top = top + 1, w.right = right - 1, w.bottom = bottom - 1;
}

void CloseWindow(Program& p) {
  Console& console = p.console;
  WindowStack& w = p.dialogs.windows;
  if (w.refused > 0) {  // pairs with a refused open: the window below is still in use
    --w.refused;
    return;
  }
  if (w.depth < 1) return;
  const SavedWindow& saved = w.entry[static_cast<std::size_t>(w.depth)];
  std::copy(saved.screen.begin(), saved.screen.end(), console.ScreenMemory().begin());
  console.NoteScreenChanged();
  w.left = saved.left, w.top = saved.top, w.right = saved.right, w.bottom = saved.bottom;
  console.Window(w.left, w.top, w.right, w.bottom);
  console.GotoXY(saved.cursor_x, saved.cursor_y);
  --w.depth;
}

void CloseAllWindows(Program& p) {
  // Whoever calls this is done with every dialog, refused ones included.
  p.dialogs.windows.refused = 0;
  for (int i = 0; i < 5; ++i) CloseWindow(p);
}

void WholeScreen(Console& console, int foreground, int background) {
  console.Window(1, 1, ScreenColumns, ScreenRows);
  console.TextColor(foreground);
  console.TextBackground(background);
}
