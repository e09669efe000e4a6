#pragma once
// Which texts stand on the graphics screen, for a display that shows them as characters
// rather than as pixels (a terminal too coarse for the pixels of a letter). It is kept
// beside the framebuffer and read by nobody else: every pixel stays where it was drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LoggedText {
  // The text's box as it stands on the screen, absolute pixels; an upward text's box is
  // as wide as the letters are high.
  int x = 0, y = 0, width = 0, height = 0;
  uint8_t color = 0;  // pixel value
  bool vertical = false;  // reads upwards, first character at the bottom
  int font = 0;
  std::string text;  // code page 437
};

// A character of console text written on the graphics screen.
struct LoggedCell {
  uint8_t ch = 0;
  uint8_t fg = 0;  // pixel value
  bool used = false;
};

class TextLog {
 public:
  // A program drawing texts over and over without clearing would otherwise grow it.
  static constexpr std::size_t MaxTexts = 4096;

  // A fresh screen: no texts, a grid of cols x rows console cells.
  void Reset(int cols, int rows);
  // Kept cheap for the batch commands, which never read the log: a text is only added.
  void AddText(LoggedText text);
  // Console cells are 1-based, as the console counts them.
  void SetCell(int col, int row, uint8_t ch, uint8_t fg);
  void ClearCells(int x1, int y1, int x2, int y2);
  // Moves the cells of the rectangle up by lines (down when negative).
  void ScrollCells(int x1, int y1, int x2, int y2, int lines);

  // Every text drawn since the screen was fresh, oldest first.
  const std::vector<LoggedText>& Texts() const { return texts_; }
  // Those still standing, oldest first: a later text over most of an earlier one's box
  // (a value redrawn, a text rubbed out in the background colour) has replaced it.
  std::vector<const LoggedText*> Current() const;
  int CellColumns() const { return cols_; }
  int CellRows() const { return rows_; }
  // 0-based.
  const LoggedCell& CellAt(int col, int row) const {
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
  }

 private:
  LoggedCell* Cell(int col, int row);

  std::vector<LoggedText> texts_;
  std::vector<LoggedCell> cells_;
  int cols_ = 0, rows_ = 0;
};
