// Text: the 8x8 bitmap font and the four stroked fonts, horizontal and reading upwards.
#include <algorithm>
#include <cstring>

#include "render/graph/cp437_glyphs.h"
#include "render/graph/graph.h"
#include "render/graph/private/pixel_words.h"
#include "render/graph/private/stroke_font.h"
#include "render/graph/recording.h"

namespace {

const graph_fonts::StrokeFontData* StrokeFontOf(int font) {
  switch (font) {
    case FontId::Triplex: return &graph_fonts::TriplexFont;
    case FontId::Small: return &graph_fonts::SmallFont;
    case FontId::SansSerif: return &graph_fonts::SansSerifFont;
    case FontId::Gothic: return &graph_fonts::GothicFont;
    default: return nullptr;
  }
}

// Pixels per font unit. At size 4, their natural size, the triplex, sans serif and
// gothic fonts are drawn one pixel per unit of their design grid: capitals 21 pixels
// high, a title on a 640x480 screen. The small font is drawn at half that scale, so
// that at sizes 4 to 8 (the chart's data texts and its default titles) its capitals
// run from 10 to 21 pixels, and the two default titles (sizes 8 and 6) fit together
// above the plot area's default top margin of 60 pixels.
// In 1/65536 pixel (the scales are exact in it).
int64_t StrokeScale(int font, int size) {
  return (int64_t{size} << 16) / (font == FontId::Small ? 8 : 4);
}

// Font units times a scale, to the nearest pixel.
int64_t ScaledToPixels(int64_t fixed) { return (fixed + 0x8000) >> 16; }

// The stroked fonts hold printable ASCII; the accented letters of code page 437 (128 to
// 168) are drawn as their plain letters, other characters not at all.
constexpr std::string_view FoldAccented = "CueaaaaceeeiiiAAE  ooouuyOUc Y faiounNao?";
static_assert(FoldAccented.size() == 169 - 128);

int StrokeIndex(uint8_t ch) {
  if (ch >= 32 && ch < 127) return ch - 32;
  if (ch == 255) return 0;  // the no-break space
  if (ch >= 128 && ch - 128 < static_cast<int>(FoldAccented.size())) {
    const char folded = FoldAccented[ch - 128];
    if (folded != ' ') return folded - 32;
  }
  return -1;
}

// A glyph turned a quarter to the left, to read upwards: row r of the result is column
// 7 - r of the glyph, read from its top down. (A bit-matrix transposition on one word,
// the glyph's top row in the highest byte, then the rows taken from the bottom.)
void TurnedUp(const uint8_t* glyph, uint8_t* rows) {
  uint64_t x = 0;
  for (int r = 0; r < 8; ++r) x = (x << 8) | glyph[r];
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x ^= t ^ (t << 28);
  for (int r = 0; r < 8; ++r) rows[r] = static_cast<uint8_t>(x >> (8 * r));
}

}  // namespace

// Where a text goes: the top left of its box on the screen (absolute pixels), its
// extents along and across the text, and its scale.
struct Graph::TextLayout {
  int64_t left = 0, top = 0;
  int64_t along = 0, across = 0;
  bool vertical = false;
  int size = 1;
  const graph_fonts::StrokeFontData* stroke = nullptr;
  int64_t scale = 0;  // of a stroked font, in 1/65536 pixel per font unit
  uint8_t color = 0;
};

void Graph::SetTextStyle(int font, int direction, int size) {
  char_size_ = std::clamp(size, 1, 10);
  direction_ = direction == TextDirection::Vertical ? TextDirection::Vertical : TextDirection::Horizontal;
  if (font == FontId::Default) {
    font_ = font;
    return;
  }
  // Registered fonts are drawn; any other number falls back to the default font.
  constexpr BuiltinFont builtin_of[] = {BuiltinFont::Triplex, BuiltinFont::Small,
                                        BuiltinFont::SansSerif, BuiltinFont::Gothic};
  if (font >= FontId::Triplex && font <= FontId::Gothic &&
      font_registered_[static_cast<std::size_t>(builtin_of[font - 1])]) {
    font_ = font;
    return;
  }
  result_ = (font < 0 || font > 10) ? GraphError::InvalidFontNum : GraphError::FontNotFound;
  font_ = FontId::Default;
}

void Graph::SetTextJustify(int horizontal, int vertical) {
  if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) {
    result_ = GraphError::Error;
    return;
  }
  h_justify_ = horizontal;
  v_justify_ = vertical;
}

int Graph::TextWidth(std::string_view text) const {
  const graph_fonts::StrokeFontData* stroke = StrokeFontOf(font_);
  if (stroke == nullptr) return static_cast<int>(std::min<std::size_t>(text.size(), 1 << 20)) * 8 * char_size_;
  int units = 0;
  for (char c : text) {
    const int index = StrokeIndex(static_cast<uint8_t>(c));
    if (index < 0) continue;
    const auto& g = stroke->glyphs[static_cast<std::size_t>(index)];
    units += g.right - g.left;
  }
  return static_cast<int>(ScaledToPixels(units * StrokeScale(font_, char_size_)));
}

int Graph::TextHeight(std::string_view /*text*/) const {
  const graph_fonts::StrokeFontData* stroke = StrokeFontOf(font_);
  if (stroke == nullptr) return 8 * char_size_;
  return static_cast<int>(ScaledToPixels((stroke->baseline - stroke->cap_top) * StrokeScale(font_, char_size_)));
}

void Graph::OutText(std::string_view text) {
  DrawText(cp_x_, cp_y_, text);
  if (direction_ == TextDirection::Horizontal && h_justify_ == Justify::Left)
    cp_x_ = static_cast<int>(std::clamp<int64_t>(int64_t{cp_x_} + TextWidth(text), INT32_MIN, INT32_MAX));
}

void Graph::OutTextXY(int x, int y, std::string_view text) { DrawText(x, y, text); }

// Justification works on the text's box as it stands on the screen: horizontal codes
// place its left or right side (or centre) at x, vertical codes its bottom or top at y.
// A box of n pixels justified right at x ends just before x.
void Graph::DrawText(int x, int y, std::string_view text) {
  ++changes_;
  const ClipRect clip = Clip();
  if (text.empty() || clip.x2 < clip.x1) return;
  TextLayout layout;
  layout.vertical = direction_ == TextDirection::Vertical;
  layout.size = char_size_;
  layout.stroke = StrokeFontOf(font_);
  layout.scale = layout.stroke ? StrokeScale(font_, char_size_) : 0;
  layout.color = static_cast<uint8_t>(color_);
  layout.along = TextWidth(text);
  layout.across = TextHeight(text);
  const int64_t box_w = layout.vertical ? layout.across : layout.along;
  const int64_t box_h = layout.vertical ? layout.along : layout.across;
  const int64_t ax = AbsX(x), ay = AbsY(y);
  layout.left = h_justify_ == Justify::Left ? ax : h_justify_ == Justify::Centre ? ax - box_w / 2 : ax - box_w;
  layout.top = v_justify_ == Justify::Top ? ay : v_justify_ == Justify::Centre ? ay - box_h / 2 : ay - box_h;
  if (layout.left <= clip.x2 && layout.top <= clip.y2 && layout.left + box_w > clip.x1 &&
      layout.top + box_h > clip.y1)
    text_log_.AddText({static_cast<int>(layout.left), static_cast<int>(layout.top),
                       static_cast<int>(box_w), static_cast<int>(box_h), layout.color,
                       layout.vertical, font_, std::string(text)});
  if (layout.stroke)
    DrawStrokeText(layout, text, clip);
  else
    DrawBitmapText(layout, text, clip);
  if (recording_) [[unlikely]] RecordText(layout, text, clip);
}

void Graph::DrawBitmapText(const TextLayout& layout, std::string_view text, const ClipRect& clip) {
  const int64_t s = layout.size;
  const int64_t cell = 8 * s;
  uint8_t* fb = pixels_.data();
  const int64_t w = width_;
  // Vertical text: the first character at the bottom, glyph tops to the left.
  const int64_t bottom = layout.top + layout.along - 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int64_t offset = static_cast<int64_t>(i) * cell;
    // Skip characters wholly outside the clip rectangle.
    const int64_t gx1 = layout.vertical ? layout.left : layout.left + offset;
    const int64_t gy1 = layout.vertical ? bottom - offset - cell + 1 : layout.top;
    if (gx1 > clip.x2 || gy1 > clip.y2 || gx1 + cell - 1 < clip.x1 || gy1 + cell - 1 < clip.y1) continue;
    const auto& glyph = cp437::Glyphs8x8[static_cast<uint8_t>(text[i])];
    if (gx1 >= clip.x1 && gy1 >= clip.y1 && gx1 + cell - 1 <= clip.x2 && gy1 + cell - 1 <= clip.y2) {
      // Wholly inside: the cell's rows as they stand on the screen, bit 7 leftmost.
      uint8_t rows[8];
      if (layout.vertical)
        TurnedUp(glyph.data(), rows);
      else
        std::memcpy(rows, glyph.data(), 8);
      const uint64_t ink = graph_words::Repeated(layout.color);
      for (int r = 0; r < 8; ++r) {
        const uint8_t bits = rows[r];
        if (bits == 0) continue;
        uint8_t* line = fb + (gy1 + r * s) * w + gx1;
        if (s == 1) {
          graph_words::Blend(line, ink, graph_words::ByteMasks[bits]);
          continue;
        }
        for (int64_t dy = 0; dy < s; ++dy, line += w)
          for (int c = 0; c < 8; ++c)
            if (bits & (0x80 >> c)) std::memset(line + c * s, layout.color, static_cast<std::size_t>(s));
      }
      continue;
    }
    for (int gy = 0; gy < 8; ++gy) {
      const uint8_t bits = glyph[static_cast<std::size_t>(gy)];
      if (bits == 0) continue;
      for (int gx = 0; gx < 8; ++gx) {
        if (!(bits & (0x80 >> gx))) continue;
        int64_t bx, by;  // top left of the s x s block of this glyph pixel
        if (layout.vertical) {
          bx = layout.left + gy * s;
          by = bottom - (offset + gx * s) - (s - 1);
        } else {
          bx = layout.left + offset + gx * s;
          by = layout.top + gy * s;
        }
        const int64_t x1 = std::max<int64_t>(bx, clip.x1), x2 = std::min<int64_t>(bx + s - 1, clip.x2);
        const int64_t y1 = std::max<int64_t>(by, clip.y1), y2 = std::min<int64_t>(by + s - 1, clip.y2);
        for (int64_t py = y1; py <= y2; ++py)
          for (int64_t px = x1; px <= x2; ++px) fb[py * width_ + px] = layout.color;
      }
    }
  }
}

void Graph::DrawStrokeText(const TextLayout& layout, std::string_view text, const ClipRect& clip) {
  const auto& font = *layout.stroke;
  const int64_t scale = layout.scale;
  const int64_t bottom = layout.top + layout.along - 1;
  // Reach of a glyph beyond its advance, for skipping glyphs wholly outside the clip.
  const int64_t margin = ScaledToPixels(16 * scale) + 2;
  const int64_t depth = ScaledToPixels((font.descent - font.cap_top) * scale) + 2;
  int64_t pen = 0;  // along the text from the box start, in 1/65536 pixel
  for (char c : text) {
    const int index = StrokeIndex(static_cast<uint8_t>(c));
    if (index < 0) continue;
    const auto& g = font.glyphs[static_cast<std::size_t>(index)];
    const int64_t advance = (g.right - g.left) * scale;
    const int64_t a1 = ScaledToPixels(pen) - margin;
    const int64_t a2 = ScaledToPixels(pen + advance) + margin;
    bool visible;
    if (layout.vertical)
      visible = !(layout.left - 2 > clip.x2 || layout.left + depth < clip.x1 || bottom - a2 > clip.y2 ||
                  bottom - a1 < clip.y1);
    else
      visible = !(layout.left + a2 < clip.x1 || layout.left + a1 > clip.x2 || layout.top - 2 > clip.y2 ||
                  layout.top + depth < clip.y1);
    if (visible) {
      int64_t px = 0, py = 0;
      for (int k = 0; k < g.count; ++k) {
        const auto& v = font.vertices[g.first + k];
        const int64_t along = ScaledToPixels(pen + (v.x - g.left) * scale);
        const int64_t across = ScaledToPixels((v.y - font.cap_top) * scale);
        const int64_t sx = layout.vertical ? layout.left + across : layout.left + along;
        const int64_t sy = layout.vertical ? bottom - along : layout.top + across;
        if (v.draw) RasterLine(px, py, sx, sy, 0xFFFF, 1, false, layout.color, clip);
        px = sx;
        py = sy;
      }
    }
    pen += advance;
  }
}

void Graph::RecordText(const TextLayout& layout, std::string_view text, const ClipRect& clip) {
  recording_->steps.push_back(drawing::Step{
      drawing::Clip{clip.x1, clip.y1, clip.x2, clip.y2},
      drawing::TextStep{std::string(text), layout.stroke ? font_ : FontId::Default, layout.vertical, layout.size,
                        layout.left, layout.top, layout.along, layout.across, layout.color}});
}

void drawing::ForEachStroke(const TextStep& text,
                            const std::function<void(const std::vector<std::pair<double, double>>&)>& polyline) {
  const graph_fonts::StrokeFontData* stroke = StrokeFontOf(text.font);
  if (stroke == nullptr) return;
  const auto& font = *stroke;
  const int64_t scale = StrokeScale(text.font, text.size);
  const double unit = static_cast<double>(scale) / 65536.0;
  const double bottom = static_cast<double>(text.top + text.along - 1);
  std::vector<std::pair<double, double>> line;
  auto flush = [&] {
    if (line.size() >= 2) polyline(line);
    line.clear();
  };
  int64_t pen = 0;  // in font units times the scale, as the rasteriser counts
  for (char c : text.text) {
    const int index = StrokeIndex(static_cast<uint8_t>(c));
    if (index < 0) continue;
    const auto& g = font.glyphs[static_cast<std::size_t>(index)];
    for (int k = 0; k < g.count; ++k) {
      const auto& v = font.vertices[g.first + k];
      const double along = static_cast<double>(pen) / 65536.0 + (v.x - g.left) * unit;
      const double across = (v.y - font.cap_top) * unit;
      const double x = text.vertical ? static_cast<double>(text.left) + across : static_cast<double>(text.left) + along;
      const double y = text.vertical ? bottom - along : static_cast<double>(text.top) + across;
      if (!v.draw) flush();
      line.emplace_back(x + 0.5, y + 0.5);
    }
    flush();
    pen += (g.right - g.left) * scale;
  }
}
