#pragma once
// The graphics screen inside a terminal, through chafa: as character cells of block
// symbols in the terminal's colours, or as a sixel or kitty image where the terminal
// shows those.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/private/terminal_colors.h"

struct ChafaSymbolMap;

// Where the picture goes, in terminal cells (0-based).
struct PictureArea {
  int col = 0, row = 0, cols = 0, rows = 0;
  friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The largest area of the terminal that shows a 4:3 picture, centred. cell_aspect is the
// width of a character cell over its height.
PictureArea FitPicture(int term_cols, int term_rows, double cell_aspect);

// The colour number (0..15) of the PC colour nearest to an RGB value.
int NearestPcColor(uint8_t r, uint8_t g, uint8_t b);

struct PictureCell {
  char32_t ch = U' ';
  int fg = 0;  // ANSI colour numbers
  int bg = 0;
  friend bool operator==(const PictureCell&, const PictureCell&) = default;
};

// Turns a picture of PC colours into symbol cells. The pixels are handed to chafa in
// chafa's own values of the terminal colours, so that each PC colour comes out as
// exactly its terminal colour.
class SymbolPicture {
 public:
  explicit SymbolPicture(ColorDepth depth);
  ~SymbolPicture();
  SymbolPicture(const SymbolPicture&) = delete;
  SymbolPicture& operator=(const SymbolPicture&) = delete;

  // pc_colors: width * height colour numbers 0..15, row by row.
  void Convert(std::span<const uint8_t> pc_colors, int width, int height, int cols, int rows);
  int Columns() const { return cols_; }
  int Rows() const { return rows_; }
  const PictureCell& At(int col, int row) const {
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
  }

 private:
  ColorDepth depth_;
  ChafaSymbolMap* symbols_ = nullptr;
  std::array<uint32_t, 16> chafa_rgb_{};  // what chafa takes for each PC colour
  std::vector<uint8_t> rgba_;
  std::vector<PictureCell> cells_;
  int cols_ = 0, rows_ = 0;
};

// Pixel images a terminal may show.
enum class PixelKind { None, Sixels, Kitty };

// What the terminal named by the environment can show, from chafa's terminal database.
PixelKind DetectPixelKind();

// The escape sequences that draw the picture as a pixel image of cols x rows cells of
// cell_width x cell_height pixels. rgb: width * height colours, row by row.
std::string PixelPicture(PixelKind kind, std::span<const uint32_t> rgb, int width, int height,
                         int cols, int rows, int cell_width, int cell_height);
