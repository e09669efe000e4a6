#pragma once
// Framed text windows that save the whole text screen when they open and give it back when
// they close, so that no caller repaints what a dialog covered. At most MaxWindows deep.
#include <string_view>

struct Program;
class Console;

// Forgets every open window (they stay on the screen) and makes the whole screen the
// current text window.
void InitWindows(Program& p);

// Opens a window whose frame occupies the rectangle (screen cells, 1-based). The frame is
// drawn in the current text colour on the new background; the text colour of the contents
// is the caller's to set. An eighth window is refused with a message.
void OpenWindow(Program& p, int left, int top, int right, int bottom, int foreground,
                int background, bool framed);

// Closes the most recent window: screen, text window and cursor as they were before it.
void CloseWindow(Program& p);

// Closes up to five windows: what a command does before it starts a screen afresh.
void CloseAllWindows(Program& p);

// The whole screen as the text window, with the text colours of a screen drawn afresh.
// The open windows stay open.
void WholeScreen(Console& console, int foreground, int background);

inline constexpr std::string_view WindowNestingMessage = " Window nesting error. ";
