#pragma once
// PC colours on a terminal. The PC numbers its colours blue-green-red (1 blue, 4 red);
// ANSI terminals number them red-green-blue, so the low three bits are reordered, and the
// intensity bit becomes the terminal's bright half (8..15).
//
// Colour pairs are planned for what the terminal offers:
//  - sixteen colours and more than 256 pairs: a pair for every foreground and background
//    of the sixteen, pair 1 + bg * 16 + fg (ANSI numbers);
//  - eight colours and at least 64 pairs: the bright half is shown bold on its dark
//    colour; pair 0, the terminal's default, is set to white on black;
//  - no colours: light on dark, reverse where the background is not black.
#include <array>
#include <cstdint>

inline constexpr std::array<int, 8> DosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// ANSI number (0..15) of a PC colour (0..15).
constexpr int AnsiColor(int pc_color) { return DosToAnsi[pc_color & 7] + (pc_color & 8); }

enum class ColorDepth { Mono, Eight, Sixteen };

constexpr ColorDepth PlanColors(bool has_colors, int colors, int pairs) {
  if (!has_colors) return ColorDepth::Mono;
  if (colors >= 16 && pairs > 256) return ColorDepth::Sixteen;
  if (colors >= 8 && pairs >= 64) return ColorDepth::Eight;
  return ColorDepth::Mono;
}

// How one cell is drawn: a pair and the attributes that complete it.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool blink = false;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The pair that shows ANSI foreground fg on ANSI background bg (both 0..15).
constexpr CellLook LookFor(ColorDepth depth, int fg, int bg) {
  CellLook look;
  switch (depth) {
    case ColorDepth::Sixteen: look.pair = 1 + bg * 16 + fg; break;
    case ColorDepth::Eight: {
      const int index = (bg & 7) * 8 + (fg & 7);
      constexpr int white_on_black = 7;
      look.pair = index == white_on_black ? 0 : index < white_on_black ? index + 1 : index;
      look.bold = (fg & 8) != 0;
      break;
    }
    case ColorDepth::Mono:
      look.bold = (fg & 8) != 0;
      look.reverse = bg != 0;
      break;
  }
  return look;
}

// The look of a text cell of PC attribute attr: background * 16 + foreground, +128 blink.
constexpr CellLook TextLook(ColorDepth depth, uint8_t attr) {
  CellLook look = LookFor(depth, AnsiColor(attr & 15), AnsiColor((attr >> 4) & 7));
  look.blink = (attr & 0x80) != 0;
  return look;
}

// Pairs to set up: for every pair number used, its ANSI foreground and background.
struct PairColors {
  int pair = 0;
  int fg = 0;
  int bg = 0;
};

template <class F>
void ForEachPair(ColorDepth depth, F&& define) {
  if (depth == ColorDepth::Sixteen) {
    for (int bg = 0; bg < 16; ++bg)
      for (int fg = 0; fg < 16; ++fg) define(PairColors{LookFor(depth, fg, bg).pair, fg, bg});
  } else if (depth == ColorDepth::Eight) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg) define(PairColors{LookFor(depth, fg, bg).pair, fg, bg});
  }
}
