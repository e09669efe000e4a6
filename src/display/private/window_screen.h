#pragma once
// What the window shows, as pixels: the text screen drawn cell by cell from the 8x16
// code-page-437 glyphs, or the graphics screen in its mode's palette; and where in the
// window the 4:3 picture goes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "shell/console/console.h"

class Graph;

inline constexpr int TextCellWidth = 8;
inline constexpr int TextCellHeight = 16;
inline constexpr int TextScreenWidth = ScreenColumns * TextCellWidth;  // 640
inline constexpr int TextScreenHeight = ScreenRows * TextCellHeight;   // 400

// The 16 text colours of the PC as 0xAARRGGBB.
inline constexpr std::array<uint32_t, 16> TextColors = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

// The PC's blink rates: the cursor changes every 8 frames of 70 per second, blinking
// characters every 16.
inline constexpr int CursorBlinkMs = 114;
inline constexpr int TextBlinkMs = 229;

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The largest 4:3 rectangle in a window of width x height, centred (letterboxed).
WindowRect FitWindowPicture(int width, int height);

// The text cell (0-based column and row of the 80x25 screen) under a point of the window
// where the picture fills the rectangle picture; nothing on the bars around it.
struct TextCell {
  int column = 0, row = 0;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};
std::optional<TextCell> TextCellAt(const WindowRect& picture, int x, int y);

// Resizes a picture by area: each pixel of out takes the mean colour of the part of in
// that it covers, so a line one pixel thin still shows when the picture shrinks, where
// sampling one pixel in two would drop it. in is width x height, out out_width x
// out_height, both 0xAARRGGBB row by row.
void ResamplePicture(std::span<const uint32_t> in, int width, int height, std::span<uint32_t> out,
                     int out_width, int out_height);

// The text screen as TextScreenWidth x TextScreenHeight pixels, row by row. blink_on:
// blinking characters are showing; cursor_on: the cursor is in its visible phase.
void DrawTextScreen(const Console& console, bool blink_on, bool cursor_on, std::span<uint32_t> out);

// The graphics screen as Width() x Height() pixels in the colours of its palette.
void DrawGraphicsScreen(const Graph& graph, std::span<uint32_t> out);
