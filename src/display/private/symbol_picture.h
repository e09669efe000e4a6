#pragma once
// The graphics screen as character cells for a terminal without pixel images: shapes in
// block symbols (the finest the terminal's font has), and every text the graphics
// library wrote as real characters at the cell nearest its place, in its colour. A chart
// reads in a terminal only this way: its letters are too small for any symbol picture.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class TextLog;

// Block symbols, from the coarsest: upper and lower halves; 2x2 quadrants; 2x3 sextants.
enum class SymbolSet { HalfBlocks, Quadrants, Sextants };

struct SymbolCell {
  char32_t ch = U' ';
  uint8_t fg = 0;  // PC colours 0..15
  uint8_t bg = 0;
  friend bool operator==(const SymbolCell&, const SymbolCell&) = default;
};

// What a picture is made from.
struct SymbolSource {
  std::span<const uint8_t> pixels;  // width * height pixel values, row by row
  int width = 0, height = 0;
  std::array<uint8_t, 16> pc_of_value{};  // the PC colour each pixel value shows
  const TextLog* texts = nullptr;         // none: shapes only
  int cell_height = 16;                   // of the console text on the screen, pixels
};

struct SymbolStyle {
  SymbolSet symbols = SymbolSet::Quadrants;
  bool shapes = true;              // false: texts only
  bool bright_backgrounds = true;  // false: a bright colour shows only as a foreground
};

// A symbol picture of cols x rows cells; it keeps its buffers from one picture to the
// next, so that redrawing costs no allocation.
class SymbolPicture {
 public:
  void Draw(const SymbolSource& source, int cols, int rows, const SymbolStyle& style);
  int Columns() const { return cols_; }
  int Rows() const { return rows_; }
  const SymbolCell& At(int col, int row) const {
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
  }

 private:
  void DrawShapes(const SymbolSource& source, const SymbolStyle& style);
  void DrawTexts(const SymbolSource& source);
  void PutText(int col, int row, char32_t ch, uint8_t fg);
  uint8_t BackgroundOf(int col, int row, uint8_t unlike) const;

  int cols_ = 0, rows_ = 0;
  uint8_t paper_ = 0;
  std::vector<SymbolCell> cells_;
  std::vector<uint32_t> cell_counts_;  // per cell, pixels of each PC colour
  std::vector<uint32_t> sub_counts_;   // per sub-cell of one band, the same
  std::vector<uint16_t> row_ink_, col_ink_;
  std::vector<int> cell_of_x_, sub_of_x_, x_in_cell_;
  std::vector<bool> taken_;  // cells holding a character of a text
};

// The Unicode symbol of a pattern of lit sub-cells, numbered left to right, top down.
char32_t SymbolFor(SymbolSet set, unsigned pattern);
