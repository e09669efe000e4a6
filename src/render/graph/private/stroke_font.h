#pragma once
// The stroked fonts as the generator leaves them: per printable ASCII character its side
// bearings and a run of vertices in the font's own units (y downwards, the cap line and
// the base line given per font).
#include <array>
#include <cstdint>

namespace graph_fonts {

struct StrokeVertex {
  int8_t x;
  int8_t y;
  uint8_t draw;  // 0: the pen moves here without drawing; 1: a stroke ends here
};

struct StrokeGlyph {
  int8_t left;   // the pen position before the glyph, relative to its centre line
  int8_t right;  // the pen position after it
  uint16_t first;
  uint16_t count;
};

struct StrokeFontData {
  int cap_top;   // y of the top of the capitals
  int baseline;  // y of the base line
  int descent;   // lowest y any glyph reaches
  std::array<StrokeGlyph, 96> glyphs;  // characters 32..127
  const StrokeVertex* vertices;
};

extern const StrokeFontData TriplexFont;
extern const StrokeFontData SmallFont;
extern const StrokeFontData SansSerifFont;
extern const StrokeFontData GothicFont;

}  // namespace graph_fonts
