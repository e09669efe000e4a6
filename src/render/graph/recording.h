#pragma once
// What a plot drew, kept as the drawing calls themselves in drawing order, so that the
// same chart can be drawn again at another resolution or as vectors. Each step holds
// everything it needs: absolute screen coordinates (the viewport already applied), the
// clip rectangle in force, the colours as pixel values of the mode (the palette is
// applied when the picture is made, as the screen applies it) and the styles.
//
// Coordinates are pixels; a pixel (x, y) covers the square from (x, y) to (x + 1, y + 1),
// so a line through pixels runs through their centres, x + 0.5. Coordinates may lie far
// outside the screen (as far as the library's own limit); the clip tells what shows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace drawing {

struct Clip {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
};

// Pattern 0 empty (pixel value 0), 1 solid, 2..11 the library's 8 x 8 patterns.
struct FillStyle {
  uint8_t pattern = 1;
  uint8_t color = 15;
};

// 16 pixels of a line's pattern; bit 15 is the pixel at its first end.
struct LineStyle {
  uint16_t pattern = 0xFFFF;
  uint8_t thickness = 1;  // 1 or 3 pixels across
  uint8_t color = 15;
  // Drawn in exclusive-or: a second such drawing takes the first away again, and the
  // recording keeps neither.
  bool exclusive_or = false;
};

struct LineStep {
  int64_t x1, y1, x2, y2;  // pixel centres of the two ends
  LineStyle line;
};

// An outline through the pixels of its four corners; sides restart their pattern.
struct RectangleStep {
  int64_t x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
  LineStyle line;
};

// The pixels x1..x2, y1..y2 filled.
struct BarStep {
  int64_t x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
  FillStyle fill;
};

// A front face filled and outlined, and the outlines of the side (and top) face, depth
// pixels to the right and rise pixels up.
struct Bar3DStep {
  int64_t x1, y1, x2, y2;  // the front face, x1 <= x2, y1 <= y2
  int64_t depth, rise;     // 0 depth: no side faces
  bool top;
  FillStyle fill;
  LineStyle line;
};

// A filled and outlined sector of the ellipse of radii rx, ry round the centre pixel.
struct PieSliceStep {
  int64_t cx, cy, rx, ry;
  int start_angle;  // degrees counter-clockwise from three o'clock
  int sweep;        // 0..359 degrees counter-clockwise from the start
  bool full;        // the whole ellipse, no straight edges
  FillStyle fill;
  LineStyle line;  // the outline's colour and thickness (always solid)
};

// A corner of a pixel.
struct Corner {
  int x, y;
  friend bool operator==(const Corner&, const Corner&) = default;
};

// A region the library knew only as pixels (a flood fill): its outlines, closed, along
// the pixel edges, clockwise round the region and anticlockwise round its holes, so that
// either fill rule fills exactly its pixels.
struct RegionStep {
  std::vector<std::vector<Corner>> outlines;
  FillStyle fill;
};

// A text of the graphics library's fonts, placed: its box from (left, top), along by
// across pixels on the screen as the text reads (vertical text: across wide, along high).
struct TextStep {
  std::string text;  // code page 437
  int font;          // FontId: 0 the 8 x 8 bitmap font, 1..4 stroked
  bool vertical;     // reads upwards
  int size;          // 1..10
  int64_t left, top, along, across;
  uint8_t color;
};

// A character cell of the console text on the graphics screen: glyph rows from the
// console fonts, 8 pixels wide and height high.
struct CellStep {
  int64_t x, y;
  int height;  // 8, 14 or 16
  uint8_t ch, fg;
  std::optional<uint8_t> bg;  // empty: the glyph's other pixels are left alone
};

// Pixels as they stand on the screen, for what has no drawing of its own (single
// pixels, scrolled console text): width * height values, row by row.
struct PixelsStep {
  int64_t x, y;
  int width, height;
  std::vector<uint8_t> pixels;
};

struct Step {
  Clip clip;
  std::variant<LineStep, RectangleStep, BarStep, Bar3DStep, PieSliceStep, RegionStep, TextStep, CellStep,
               PixelsStep>
      what;
};

// A screen's drawing since it was last cleared (to pixel value 0).
struct Recording {
  int width = 0, height = 0;
  std::vector<Step> steps;
};

// A stroked text's strokes as polylines in screen coordinates (pixel centres at .5),
// unrounded: the strokes the library rasterises, before it rounds them to pixels.
void ForEachStroke(const TextStep& text, const std::function<void(const std::vector<std::pair<double, double>>&)>& polyline);

// The rows of a bitmap glyph of the 8 x 8 font, as drawn horizontally (bit 7 leftmost).
const uint8_t* BitmapGlyph(uint8_t ch);
// The console glyph of a cell.
const uint8_t* CellGlyph(uint8_t ch, int height);

// The rows of one of the library's 8 x 8 fill patterns (bit 7 leftmost); the pattern is
// anchored at the screen's top left, so pixel (x, y) shows bit x & 7 of row y & 7.
const uint8_t* FillPatternRows(int pattern);

}  // namespace drawing
