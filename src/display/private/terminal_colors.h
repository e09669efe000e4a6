#pragma once
// PC colours on a terminal. The PC numbers its colours blue-green-red (1 blue, 4 red);
// ANSI terminals number them red-green-blue, so the low three bits are reordered, and the
// intensity bit becomes the terminal's bright half (8..15).
//
// Colour pairs are planned for what the terminal offers:
//  - sixteen colours and more than 256 pairs: a pair for every foreground and background
//    of the sixteen, pair 1 + bg * 16 + fg (ANSI numbers);
//  - eight colours and at least 64 pairs: the bright half is shown bold on its dark
//    colour. Pair 0 is the terminal's own default (maybe dark on light), so 63 pairs
//    are left for 64 combinations: magenta on magenta goes without, shown as a blank
//    (its text is invisible anyway) or, bright, as white on magenta;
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
  bool blank = false;  // the character is drawn as a blank

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The pair that shows ANSI foreground fg on ANSI background bg (both 0..15).
constexpr CellLook LookFor(ColorDepth depth, int fg, int bg) {
  CellLook look;
  switch (depth) {
    case ColorDepth::Sixteen: look.pair = 1 + bg * 16 + fg; break;
    case ColorDepth::Eight: {
      constexpr int magenta = 5, white = 7;
      constexpr int spare = magenta * 8 + magenta;  // the combination without a pair
      int f = fg & 7;
      const int b = bg & 7;
      look.bold = (fg & 8) != 0;
      if (f == magenta && b == magenta) {
        look.blank = !look.bold;
        f = white;
      }
      const int index = b * 8 + f;
      look.pair = index < spare ? index + 1 : index;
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
      for (int fg = 0; fg < 8; ++fg)
        if (fg != 5 || bg != 5) define(PairColors{LookFor(depth, fg, bg).pair, fg, bg});
  }
}
