// The graphics screen in block symbols with its texts as characters.
#include "display/private/symbol_picture.h"

#include <algorithm>
#include <cmath>

#include "render/graph/text_log.h"
#include "shell/console/cp437.h"

namespace {

// Indexed by a four-bit pattern: 1 is the upper left quarter, 2 the upper right, 4 the lower left,
// 8 the lower right. Pattern 5 is thus the left half, 1 + 4.
constexpr char32_t Quadrants[16] = {U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C',
                                    U'\u259E', U'\u259B', U'\u2597', U'\u259A', U'\u2590', U'\u259C',
                                    U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
// Bit 1 is the top half, bit 2 the bottom half.
constexpr char32_t Halves[4] = {U' ', U'\u2580', U'\u2584', U'\u2588'};

// Box lines by the arms they have: left 1, right 2, up 4, down 8. A crossing whose arms
// could not be told apart shows as a cross.
constexpr char32_t BoxLines[16] = {U'\u253C', U'\u2500', U'\u2500', U'\u2500', U'\u2502', U'\u2518',
                                   U'\u2514', U'\u2534', U'\u2502', U'\u2510', U'\u250C', U'\u252C',
                                   U'\u2502', U'\u2524', U'\u251C', U'\u253C'};

// Sub-cells of one symbol across and down. Sub-cell s sits at column s % sub_w and row s / sub_w,
// and owns bit s of the pattern given to SymbolFor.
struct Grid {
  int sub_w, sub_h;
};

Grid GridOf(SymbolSet set) {
  switch (set) {
    case SymbolSet::HalfBlocks: return {1, 2};
    case SymbolSet::Quadrants: return {2, 2};
    case SymbolSet::Sextants: return {2, 3};
  }
  return {2, 2};
}

// First pixel of cell i of n cells over size pixels.
int CellStart(int i, int n, int size) {
  // Rounds i * size / n up, so cell n starts at size and the cells cover every pixel once. With
  // 640 pixels over 100 cells, cells 1 and 2 start at 7 and 13. No cell is empty as long as n is
  // not above size. The product is taken in 64 bits so that it cannot overflow.
  return static_cast<int>((static_cast<int64_t>(i) * size + n - 1) / n);
}

}  // namespace

// A set bit is drawn in the foreground, a clear one in the background. Bits beyond the set's
// sub-cells are masked off, which keeps the table lookups in range.
char32_t SymbolFor(SymbolSet set, unsigned pattern) {
  switch (set) {
    case SymbolSet::HalfBlocks: return Halves[pattern & 3];
    case SymbolSet::Quadrants: return Quadrants[pattern & 15];
    case SymbolSet::Sextants: {
      pattern &= 63;
      if (pattern == 0) return U' ';
      if (pattern == 63) return U'\u2588';
      // The two halves are the older half blocks; the sextants' block skips them.
      if (pattern == 21) return U'\u258C';
      if (pattern == 42) return U'\u2590';
      // The block starts at pattern 1 and has no place for 21 and 42, so later patterns move down:
      // 22 gives 0x1FB14, and 62, the last, gives 0x1FB3B.
      return 0x1FB00 + pattern - 1 - (pattern > 21) - (pattern > 42);
    }
  }
  return U' ';
}

// Shapes come first, because DrawShapes also fills cell_counts_, from which the text pass picks
// its backgrounds. Without usable pixels the grid keeps the size asked for, at least 1 x 1, and
// stays blank.
void SymbolPicture::Draw(const SymbolSource& source, int cols, int rows, const SymbolStyle& style) {
  const bool have_pixels = source.width > 0 && source.height > 0 &&
                           source.pixels.size() >= static_cast<std::size_t>(source.width) * source.height;
  // More cells than pixels would leave cells without any.
  cols_ = std::max(1, have_pixels ? std::min(cols, source.width) : cols);
  rows_ = std::max(1, have_pixels ? std::min(rows, source.height) : rows);
  // Pixel value 0 is the paper; everything of another PC colour counts as ink.
  paper_ = source.pc_of_value[0] & 15;
  cells_.assign(static_cast<std::size_t>(cols_) * rows_, SymbolCell{U' ', 7, paper_});
  cell_counts_.assign(static_cast<std::size_t>(cols_) * rows_ * 16, 0);
  if (!have_pixels) return;
  DrawShapes(source, style);
  // The counts go along with the cells: BackgroundOf then finds nothing and answers the paper, so
  // the texts stand on plain paper and not on the colours of shapes that are not shown.
  if (!style.shapes) {
    for (SymbolCell& cell : cells_) cell = SymbolCell{U' ', 7, paper_};
    std::fill(cell_counts_.begin(), cell_counts_.end(), 0u);
  }
  if (source.texts != nullptr) DrawTexts(source);
}

void SymbolPicture::DrawShapes(const SymbolSource& source, const SymbolStyle& style) {
  const int w = source.width, h = source.height;
  const Grid grid = GridOf(style.symbols);
  const int subs = grid.sub_w * grid.sub_h;
  const unsigned full = (1u << subs) - 1;

  // Cell, sub-cell and offset are worked out once for each pixel column, which spares the pixel
  // loop its divisions. A cell 7 pixels wide with two sub-columns gives the left one 4 pixels and
  // the right one 3.
  cell_of_x_.resize(static_cast<std::size_t>(w));
  sub_of_x_.resize(static_cast<std::size_t>(w));
  x_in_cell_.resize(static_cast<std::size_t>(w));
  int max_cw = 0;
  for (int c = 0; c < cols_; ++c) {
    const int x0 = CellStart(c, cols_, w), x1 = CellStart(c + 1, cols_, w);
    max_cw = std::max(max_cw, x1 - x0);
    for (int x = x0; x < x1; ++x) {
      cell_of_x_[static_cast<std::size_t>(x)] = c;
      sub_of_x_[static_cast<std::size_t>(x)] = (x - x0) * grid.sub_w / (x1 - x0);
      x_in_cell_[static_cast<std::size_t>(x)] = x - x0;
    }
  }
  // Cells can differ by a pixel in size, so the largest height and width serve as the strides of
  // row_ink_ and col_ink_.
  int max_ch = 0;
  for (int r = 0; r < rows_; ++r) max_ch = std::max(max_ch, CellStart(r + 1, rows_, h) - CellStart(r, rows_, h));

  const uint8_t* pc = source.pc_of_value.data();
  for (int r = 0; r < rows_; ++r) {
    const int y0 = CellStart(r, rows_, h), y1 = CellStart(r + 1, rows_, h);
    const int ch = y1 - y0;
    // These three hold a single row of cells and start again from zero for each; only cell_counts_
    // lasts for the whole picture.
    sub_counts_.assign(static_cast<std::size_t>(cols_) * subs * 16, 0);
    row_ink_.assign(static_cast<std::size_t>(cols_) * max_ch, 0);
    col_ink_.assign(static_cast<std::size_t>(cols_) * max_cw, 0);
    for (int y = y0; y < y1; ++y) {
      const int sub_row = (y - y0) * grid.sub_h / ch * grid.sub_w;
      const uint8_t* line = source.pixels.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const uint8_t v = pc[line[x] & 15] & 15;
        const int c = cell_of_x_[static_cast<std::size_t>(x)];
        ++sub_counts_[static_cast<std::size_t>((c * subs + sub_row + sub_of_x_[static_cast<std::size_t>(x)]) * 16 + v)];
        if (v != paper_) {
          ++row_ink_[static_cast<std::size_t>(c * max_ch + (y - y0))];
          ++col_ink_[static_cast<std::size_t>(c * max_cw + x_in_cell_[static_cast<std::size_t>(x)])];
        }
      }
    }

    for (int c = 0; c < cols_; ++c) {
      const int cw = CellStart(c + 1, cols_, w) - CellStart(c, cols_, w);
      uint32_t* counts = &cell_counts_[static_cast<std::size_t>((r * cols_ + c) * 16)];
      for (int s = 0; s < subs; ++s)
        for (int v = 0; v < 16; ++v) counts[v] += sub_counts_[static_cast<std::size_t>((c * subs + s) * 16 + v)];
      SymbolCell& cell = cells_[static_cast<std::size_t>(r * cols_ + c)];
      const uint32_t area = static_cast<uint32_t>(cw * ch);
      const uint32_t ink = area - counts[paper_];
      // The commonest colour besides the paper; the lower number wins a tie. It stays -1 when the
      // cell is all paper.
      int ink_colour = -1;
      for (int v = 0; v < 16; ++v)
        if (v != paper_ && counts[v] > 0 && (ink_colour < 0 || counts[v] > counts[ink_colour])) ink_colour = v;
      if (ink_colour < 0) {
        cell = {U' ', 7, paper_};
        continue;
      }

      // Thin lines on the paper (axes, ticks, outlines) as box lines: a symbol would
      // make them a third of a cell thick, or lose them.
      if (cw >= 3 && ch >= 3 && ink * 100 <= area * 35) {
        const uint16_t* rows_ink = &row_ink_[static_cast<std::size_t>(c * max_ch)];
        const uint16_t* cols_ink = &col_ink_[static_cast<std::size_t>(c * max_cw)];
        int full_rows = 0, full_cols = 0;
        // Dotted lines count: they cover half of their length.
        auto full_row = [&](int i) { return rows_ink[i] * 20 >= cw * 9; };
        // At least 45 percent of the length must be ink: in a cell 16 high, 8 pixels pass (160 >=
        // 144) and 7 do not (140).
        auto full_col = [&](int i) { return cols_ink[i] * 20 >= ch * 9; };
        for (int i = 0; i < ch; ++i) full_rows += full_row(i);
        for (int i = 0; i < cw; ++i) full_cols += full_col(i);
        const uint32_t covered = static_cast<uint32_t>(full_rows * cw + full_cols * ch);
        // The lines must account for nearly all the ink, or the cell holds some other shape. One
        // full row in a cell 8 wide covers 8, so up to 10 ink pixels pass (40 <= 42) and 11 go on
        // to the block symbols.
        if ((full_rows > 0 || full_cols > 0) && ink * 4 <= covered * 5 + 2) {
          unsigned arms = 0;
          if (full_rows > 0 && full_cols == 0) arms = 1 | 2;
          else if (full_cols > 0 && full_rows == 0) arms = 4 | 8;
          else {
            // Ink on an edge means an arm reaching it, unless the line along that very edge put it
            // there. With a vertical line in column 0 and a horizontal one leaving it to the
            // right, the left edge gives no arm and the right edge does.
            if (cols_ink[0] > 0 && !full_col(0)) arms |= 1;
            if (cols_ink[cw - 1] > 0 && !full_col(cw - 1)) arms |= 2;
            if (rows_ink[0] > 0 && !full_row(0)) arms |= 4;
            if (rows_ink[ch - 1] > 0 && !full_row(ch - 1)) arms |= 8;
          }
          cell = {BoxLines[arms], static_cast<uint8_t>(ink_colour), paper_};
          continue;
        }
      }

      // Each sub-cell takes the ink it holds when that is at least a line across it, so
      // that thin shapes keep a mark; else its commonest colour.
      const int sub_px_w = std::max(1, cw / grid.sub_w), sub_px_h = std::max(1, ch / grid.sub_h);
      // The shorter side of a sub-cell in pixels. A quadrant of an 8 x 16 cell is 4 x 8, so 4
      // pixels of one ink win over 28 of paper.
      const uint32_t enough = static_cast<uint32_t>(std::max(1, std::min(sub_px_w, sub_px_h)));
      uint8_t sub_colour[6] = {};
      int votes[16] = {};
      for (int s = 0; s < subs; ++s) {
        const uint32_t* hist = &sub_counts_[static_cast<std::size_t>((c * subs + s) * 16)];
        int best_ink = -1, best = 0;
        for (int v = 0; v < 16; ++v) {
          if (hist[v] > hist[best]) best = v;
          if (v != paper_ && hist[v] > 0 && (best_ink < 0 || hist[v] > hist[best_ink])) best_ink = v;
        }
        sub_colour[s] = static_cast<uint8_t>(best_ink >= 0 && hist[best_ink] >= enough ? best_ink : best);
        ++votes[sub_colour[s]];
      }
      // A character cell has only two colours: a gets the most sub-cells and b the next most.
      // Equal votes are settled by the pixel counts of the whole cell.
      int a = -1, b = -1;
      for (int v = 0; v < 16; ++v) {
        if (votes[v] == 0) continue;
        if (a < 0 || votes[v] > votes[a] || (votes[v] == votes[a] && counts[v] > counts[a])) {
          b = a;
          a = v;
        } else if (b < 0 || votes[v] > votes[b] || (votes[v] == votes[b] && counts[v] > counts[b])) {
          b = v;
        }
      }
      if (b < 0) {
        // One colour: a full block keeps it a foreground, which every terminal has bright.
        cell = {SymbolFor(style.symbols, full), static_cast<uint8_t>(a), paper_};
        continue;
      }
      // Only the sub-cells of b are set; one of a third colour falls to a, the background.
      unsigned pattern = 0;
      for (int s = 0; s < subs; ++s)
        if (sub_colour[s] == b) pattern |= 1u << s;
      uint8_t fg = static_cast<uint8_t>(b), bg = static_cast<uint8_t>(a);
      // Where bright backgrounds are not to be had, exchanging the colours and inverting the
      // pattern gives the same image: pattern 1 in colour 4 on 15 becomes pattern 14 in 15 on 4.
      // With both colours bright an exchange would gain nothing.
      if (!style.bright_backgrounds && bg >= 8 && fg < 8) {
        std::swap(fg, bg);
        pattern ^= full;
      }
      cell = {SymbolFor(style.symbols, pattern), fg, bg};
    }
  }
}

// The commonest pixel colour of the cell apart from unlike, the text's own colour, whose strokes
// must not pass for its background. It reads the pixel counts, not cells_, so the answer stays the
// same after the cell has been overwritten.
uint8_t SymbolPicture::BackgroundOf(int col, int row, uint8_t unlike) const {
  const uint32_t* counts = &cell_counts_[static_cast<std::size_t>((row * cols_ + col) * 16)];
  int best = -1;
  for (int v = 0; v < 16; ++v)
    if (v != unlike && counts[v] > 0 && (best < 0 || counts[v] > counts[best])) best = v;
  return static_cast<uint8_t>(best < 0 ? paper_ : best);
}

void SymbolPicture::PutText(int col, int row, char32_t ch, uint8_t fg) {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
  // BackgroundOf returns fg itself only when it falls back on a paper of that colour, the case
  // handled next.
  const uint8_t bg = BackgroundOf(col, row, fg);
  // A text in the colour of what it stands on would vanish.
  if (bg == fg) fg = (fg == 0 || fg == 1 || fg == 4 || fg == 5 || fg == 8) ? 15 : 0;
  cells_[static_cast<std::size_t>(row * cols_ + col)] = {ch, fg, bg};
}

namespace {

// Whether any pixel of the box still has the value: a text painted over is gone.
bool StillShown(const SymbolSource& source, int x, int y, int width, int height, uint8_t value) {
  const int x1 = std::max(x, 0), y1 = std::max(y, 0);
  // Clipped to the picture; the sums are taken in 64 bits so that a large box cannot overflow
  // them.
  const int x2 = std::min<int64_t>(int64_t{x} + width, source.width), y2 = std::min<int64_t>(int64_t{y} + height, source.height);
  for (int py = y1; py < y2; ++py) {
    const uint8_t* line = source.pixels.data() + static_cast<std::size_t>(py) * source.width;
    if (std::find(line + x1, line + std::max(x1, x2), value) != line + std::max(x1, x2)) return true;
  }
  return false;
}

}  // namespace

// Works in passes: choose the texts still visible, blank the cells under all of them, then write
// them. Blanking and writing text by text would let a later box erase characters already placed.
// Characters of the log's cell grid come last and go over whatever is there.
void SymbolPicture::DrawTexts(const SymbolSource& source) {
  const TextLog& log = *source.texts;
  const double sx = static_cast<double>(cols_) / source.width;
  const double sy = static_cast<double>(rows_) / source.height;
  // Points into the log, which must stay unchanged until the texts are written.
  struct Placed {
    const LoggedText* text;
    uint8_t fg;
  };
  std::vector<Placed> shown;
  shown.reserve(log.Texts().size());
  taken_.assign(cells_.size(), false);
  for (const LoggedText* current : log.Current()) {
    const LoggedText& t = *current;
    // Pixel value 0 is the background: such a text rubs another out.
    if (t.color == 0 || t.text.empty()) continue;
    // Compares raw pixel values, not PC colours: two values may map to the same PC colour.
    if (!StillShown(source, t.x, t.y, t.width, t.height, t.color)) continue;
    shown.push_back({&t, static_cast<uint8_t>(source.pc_of_value[t.color & 15] & 15)});
  }
  // The strokes of a text's letters are the text: the cells under its box lose them
  // first, so that no piece of a letter stands beside the characters.
  for (const Placed& p : shown) {
    const LoggedText& t = *p.text;
    // Measured to the last pixel inside the box, so a box ending on a cell border leaves the next
    // cell alone. At 8 pixels a cell, x 16 and width 16 give cells 2 to 3.
    const int c1 = std::max(0, static_cast<int>(t.x * sx)), c2 = std::min(cols_ - 1, static_cast<int>((t.x + t.width - 1) * sx));
    const int r1 = std::max(0, static_cast<int>(t.y * sy)), r2 = std::min(rows_ - 1, static_cast<int>((t.y + t.height - 1) * sy));
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) cells_[static_cast<std::size_t>(r * cols_ + c)] = {U' ', 7, BackgroundOf(c, r, p.fg)};
  }
  for (const Placed& p : shown) {
    const LoggedText& t = *p.text;
    const int n = static_cast<int>(t.text.size());
    // Blanks around a text would only rub out the shapes beside it.
    int first = 0, last = n - 1;
    while (first <= last && (t.text[static_cast<std::size_t>(first)] == ' ')) ++first;
    while (last >= first && (t.text[static_cast<std::size_t>(last)] == ' ')) --last;
    // The text keeps the centre of its pixel box, since its characters may take more or less room
    // here than there. A centre at 17.5 cells puts 5 characters at column 15.
    const double cx = (t.x + t.width / 2.0) * sx, cy = (t.y + t.height / 2.0) * sy;
    // The cast to uint8_t matters: where char is signed, bytes from 128 up would give a negative
    // index.
    auto glyph = [&](int i) { return cp437::ToUnicode[static_cast<uint8_t>(t.text[static_cast<std::size_t>(i)])]; };
    // Texts crowded together at this size: one that would write over another moves a
    // row (a column, upwards) aside if it can.
    auto free_at = [&](int col, int row) { return !taken_[static_cast<std::size_t>(row * cols_ + col)]; };
    auto put = [&](int col, int row, int i) {
      PutText(col, row, glyph(i), p.fg);
      taken_[static_cast<std::size_t>(row * cols_ + col)] = true;
    };
    // Nearest places first. If none is free, the text goes to its own place and overwrites what is
    // there.
    constexpr int Shifts[] = {0, 1, -1, 2, -2};
    if (!t.vertical) {
      // A text wider than the grid starts at column 0 and is cut at the right edge. The inner max
      // keeps the upper bound of clamp from falling below the lower one.
      const int start = std::clamp(static_cast<int>(std::lround(cx - n / 2.0)), 0, std::max(0, cols_ - n));
      const int row = std::clamp(static_cast<int>(cy), 0, rows_ - 1);
      int chosen = row;
      for (int shift : Shifts) {
        const int r = row + shift;
        if (r < 0 || r >= rows_) continue;
        bool clear = true;
        for (int i = first; i <= last && clear; ++i) clear = start + i >= cols_ || free_at(start + i, r);
        if (clear) {
          chosen = r;
          break;
        }
      }
      // The loop has to stop at the edge itself: PutText ignores a column outside the grid, but
      // put also marks taken_, where that index would belong to another row or lie past the end.
      for (int i = first; i <= last && start + i < cols_; ++i) put(start + i, chosen, i);
    } else {
      // Upwards, one character a row, the first at the bottom.
      const int col = std::clamp(static_cast<int>(cx), 0, cols_ - 1);
      // Character i goes to row top + n - 1 - i: with top 5 and three characters, the first stands
      // in row 7 and the last in row 5.
      const int top = std::clamp(static_cast<int>(std::lround(cy - n / 2.0)), 0, std::max(0, rows_ - n));
      int chosen = col;
      for (int shift : Shifts) {
        const int c = col + shift;
        if (c < 0 || c >= cols_) continue;
        bool clear = true;
        for (int i = first; i <= last && clear; ++i) clear = top + n - 1 - i >= rows_ || free_at(c, top + n - 1 - i);
        if (clear) {
          chosen = c;
          break;
        }
      }
      for (int i = first; i <= last && top + n - 1 - i < rows_; ++i) put(chosen, top + n - 1 - i, i);
    }
  }
  const int cell_h = std::max(1, source.cell_height);
  for (int r = 0; r < log.CellRows(); ++r) {
    for (int c = 0; c < log.CellColumns(); ++c) {
      const LoggedCell& cell = log.CellAt(c, r);
      // Codes 0, 32 and 255 are blank in code page 437; writing them would only rub out shapes.
      if (!cell.used || cell.ch == 0 || cell.ch == ' ' || cell.ch == 255) continue;
      if (!StillShown(source, c * 8, r * cell_h, 8, cell_h, cell.fg)) continue;
      // The centre of the 8-pixel-wide log cell decides which cell of the picture gets the
      // character.
      PutText(static_cast<int>((c * 8 + 4) * sx), static_cast<int>((r * cell_h + cell_h / 2.0) * sy),
              cp437::ToUnicode[cell.ch], source.pc_of_value[cell.fg & 15] & 15);
    }
  }
}
