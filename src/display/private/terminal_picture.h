#pragma once
// Where the graphics screen goes in the terminal.
#include <cstdint>

// An area of the terminal, in cells (0-based).
struct PictureArea {
  int col = 0, row = 0, cols = 0, rows = 0;
  friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The largest area of the terminal that shows a 4:3 picture, centred. cell_aspect is the
// width of a character cell over its height.
PictureArea FitPicture(int term_cols, int term_rows, double cell_aspect);

// The area of a symbol picture: the whole terminal, unless that would stretch the picture
// by more than a quarter. At 80x25 each column is then one character of the chart's texts.
PictureArea SymbolArea(int term_cols, int term_rows, double cell_aspect);

// The colour number (0..15) of the PC colour nearest to an RGB value.
int NearestPcColor(uint8_t r, uint8_t g, uint8_t b);

// The program's text cell (0-based, of 80x25) under a terminal cell of a picture area;
// false outside it.
bool CellInPicture(const PictureArea& area, int term_col, int term_row, int& col, int& row);
