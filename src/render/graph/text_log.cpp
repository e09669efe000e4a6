/*
 * Keeps the drawn texts as boxes in drawing order, and the console characters in a flat grid
 * stored row by row. Adding a text only appends it; which texts still stand is worked out on
 * demand, each box against the later ones. The cell setters count from 1 and drop whatever lies
 * outside the grid, so they do nothing until Reset has given it a size.
 */
#include "render/graph/text_log.h"

#include <algorithm>
#include <cstdint>

namespace {

// The shared area of two boxes, 0 when they only touch. The right and lower edges are summed in 64
// bits so that a far-off box cannot overflow.
int64_t Overlap(const LoggedText& a, const LoggedText& b) {
  const int64_t w = std::min<int64_t>(int64_t{a.x} + a.width, int64_t{b.x} + b.width) - std::max(a.x, b.x);
  const int64_t h = std::min<int64_t>(int64_t{a.y} + a.height, int64_t{b.y} + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

void TextLog::Reset(int cols, int rows) {
  texts_.clear();
  cols_ = std::max(cols, 0);
  rows_ = std::max(rows, 0);
  cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), LoggedCell{});
}

void TextLog::AddText(LoggedText text) {
  // The oldest half goes at once, so that a full log costs no more per text.
  if (texts_.size() >= MaxTexts) texts_.erase(texts_.begin(), texts_.begin() + MaxTexts / 2);
  texts_.push_back(std::move(text));
}

std::vector<const LoggedText*> TextLog::Current() const {
  std::vector<const LoggedText*> out;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const LoggedText& old = texts_[i];
    const int64_t area = int64_t{old.width} * old.height;
    bool replaced = false;
    for (std::size_t j = i + 1; j < texts_.size() && !replaced; ++j) {
      // A later box replaces this one when they share more than a quarter of the smaller area: of
      // 80 pixels, 20 shared leave both standing, 21 do not.
      const LoggedText& later = texts_[j];
      // Boxes that merely touch both stay.
      replaced = Overlap(old, later) * 4 > std::max<int64_t>(1, std::min(area, int64_t{later.width} * later.height));
    }
    // The pointer leads into texts_ and holds only until the next AddText or Reset.
    if (!replaced) out.push_back(&old);
  }
  return out;
}

LoggedCell* TextLog::Cell(int col, int row) {
  if (col < 1 || row < 1 || col > cols_ || row > rows_) return nullptr;
  return &cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

void TextLog::SetCell(int col, int row, uint8_t ch, uint8_t fg) {
  if (LoggedCell* cell = Cell(col, row)) *cell = {ch, fg, true};
}

void TextLog::ClearCells(int x1, int y1, int x2, int y2) {
  for (int row = std::max(y1, 1); row <= std::min(y2, rows_); ++row)
    for (int col = std::max(x1, 1); col <= std::min(x2, cols_); ++col) *Cell(col, row) = {};
}

void TextLog::ScrollCells(int x1, int y1, int x2, int y2, int lines) {
  x1 = std::max(x1, 1), y1 = std::max(y1, 1);
  x2 = std::min(x2, cols_), y2 = std::min(y2, rows_);
  if (x1 > x2 || y1 > y2 || lines == 0) return;
  const int height = y2 - y1 + 1;
  if (lines >= height || -lines >= height) {
    ClearCells(x1, y1, x2, y2);
    return;
  }
  if (lines > 0) {
    // Rows are taken so that each source row is read before it is overwritten.
    for (int row = y1; row <= y2; ++row)
      for (int col = x1; col <= x2; ++col)
        *Cell(col, row) = row + lines <= y2 ? *Cell(col, row + lines) : LoggedCell{};
  } else {
    for (int row = y2; row >= y1; --row)
      for (int col = x1; col <= x2; ++col)
        *Cell(col, row) = row + lines >= y1 ? *Cell(col, row + lines) : LoggedCell{};
  }
}
