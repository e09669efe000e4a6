#include "picture/picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <variant>

#include "picture/private/cairo_library.h"
#include "shell/console/cp437.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// A screen pixel on paper: 96 to the inch, the size a picture has on a monitor.
constexpr double PointsPerPixel = 0.75;
constexpr double SheetMargin = 36;  // points: half an inch round a chart on a sheet
// Every mode fills a screen of this shape; on a sheet the chart keeps it.
constexpr double ScreenAspect = 4.0 / 3.0;
// Text laid under the bitmap letters so that a reader can find and copy it: drawn so
// faintly that no colour changes, but not so faintly that cairo leaves it out.
constexpr double FindableTextAlpha = 0.004;
// A 64th of a pixel: see BitmapText.
constexpr double LetterNudge = 1.0 / 64;
// Indexed pictures are drawn with the pixel value in the red channel, spaced so that
// each value reads back exactly.
constexpr int IndexStep = 17;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

const CairoLibrary& NeedCairo() {
  const CairoLibrary& c = Cairo();
  if (!c.loaded) throw PictureError{std::string(CairoMissingMessage)};
  return c;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

struct Box {
  double x1, y1, x2, y2;  // in screen pixels, corners of pixels
};

// Glyph or tile rows as runs of set bits: a run becomes one rectangle, and the same run
// in the rows below it joins that rectangle (fewer shapes to write). rect(column, row,
// run, rows) takes each, in glyph pixels.
template <typename Rect>
void GlyphRuns(const uint8_t* rows, int height, Rect rect) {
  uint8_t taken[16] = {};
  auto run_mask = [](int x, int end) { return static_cast<uint8_t>((0xFF >> x) & ~(0xFF >> end)); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 8;) {
      if (!(rows[y] & (0x80 >> x)) || (taken[y] & (0x80 >> x))) {
        ++x;
        continue;
      }
      int end = x;
      while (end < 8 && (rows[y] & (0x80 >> end))) ++end;
      const uint8_t mask = run_mask(x, end);
      // The run alone in its bits: no set pixel right beside it.
      const uint8_t beside = static_cast<uint8_t>(((mask << 1) | (mask >> 1)) & ~mask);
      int below = y + 1;
      while (below < height && (rows[below] & mask) == mask && !(rows[below] & beside) && !(taken[below] & mask)) {
        taken[below] |= mask;
        ++below;
      }
      rect(x, y, end - x, below - y);
      x = end;
    }
}

// The 8 x 8 bitmap font as cairo fonts: glyph n is character n, drawn in glyph pixels
// from its origin at the cell's top left, or upside down from its bottom left (the
// mirrored font, whose origin is then the letter's own bottom left). A vector document
// writes each letter once per size and direction, in whatever colour it is shown, and a
// PDF reader finds the text.
cairo_status_t InitBitmapFont(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
  // A cell each way from the origin: cairo keeps a text's drawing within these.
  *extents = cairo_font_extents_t{8, 8, 16, 8, 0};
  return CAIRO_STATUS_SUCCESS;
}

template <bool Mirrored>
cairo_status_t RenderBitmapLetter(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr,
                                  cairo_text_extents_t* extents) {
  const CairoLibrary& c = Cairo();
  GlyphRuns(drawing::BitmapGlyph(static_cast<uint8_t>(glyph)), 8, [&](int col, int row, int run, int rows) {
    c.cairo_rectangle(cr, col, Mirrored ? 8 - row - rows : row, run, rows);
  });
  c.cairo_fill(cr);
  extents->x_advance = 8;
  return CAIRO_STATUS_SUCCESS;
}

// The fill-pattern tiles of one document. They must outlive the document's surface:
// a vector surface that still refers to a tile when the tile goes copies it, and the
// copy is never freed.
class TileCache {
 public:
  explicit TileCache(const CairoLibrary& c) : c_(c) {}
  ~TileCache() {
    // Finished first: that lets go of what the document's surface kept of each tile.
    for (cairo_surface_t* tile : surfaces) c_.cairo_surface_finish(tile);
    for (auto& [key, pattern] : tiles) c_.cairo_pattern_destroy(pattern);
    for (cairo_font_face_t* face : {letters_, mirrored_})
      if (face) c_.cairo_font_face_destroy(face);
    for (cairo_surface_t* tile : surfaces) c_.cairo_surface_destroy(tile);
  }
  TileCache(const TileCache&) = delete;
  TileCache& operator=(const TileCache&) = delete;

  std::map<uint8_t, cairo_pattern_t*> tiles;
  std::vector<cairo_surface_t*> surfaces;  // each tile's own surface, held to the end

  cairo_font_face_t* LetterFont(bool mirrored) {
    cairo_font_face_t*& face = mirrored ? mirrored_ : letters_;
    if (!face) {
      face = c_.cairo_user_font_face_create();
      c_.cairo_user_font_face_set_init_func(face, InitBitmapFont);
      c_.cairo_user_font_face_set_render_glyph_func(face,
                                                    mirrored ? RenderBitmapLetter<true> : RenderBitmapLetter<false>);
    }
    return face;
  }

 private:
  const CairoLibrary& c_;
  cairo_font_face_t* letters_ = nullptr;
  cairo_font_face_t* mirrored_ = nullptr;
};

// What a screen is drawn for: a PDF holds its texts as text, and an indexed picture
// has every pixel one of the screen's.
enum class Target { Pdf, Svg, Indexed };

bool IsBlank(uint8_t ch) {
  const uint8_t* rows = drawing::BitmapGlyph(ch);
  return std::all_of(rows, rows + 8, [](uint8_t row) { return row == 0; });
}

// Draws the steps of one screen on a cairo context whose user space is the screen's
// pixels; turned: the screen lies a quarter turn clockwise on the page.
class Painter {
 public:
  Painter(const CairoLibrary& c, cairo_t* cr, const PictureScreen& screen, TileCache& tiles, Target target,
          bool turned = false)
      : c_(c), cr_(cr), screen_(screen), cache_(tiles), tiles_(tiles.tiles), tile_surfaces_(tiles.surfaces),
        indexed_(target == Target::Indexed), findable_text_(target == Target::Pdf), turned_(turned) {}
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void Paint() {
    const drawing::Recording& r = screen_.recording;
    c_.cairo_rectangle(cr_, 0, 0, r.width, r.height);
    SetColour(0);
    c_.cairo_fill(cr_);
    for (const drawing::Step& step : r.steps) {
      clip_ = step.clip;
      if (clip_.x2 < clip_.x1 || clip_.y2 < clip_.y1) continue;
      std::visit([this](const auto& what) { Draw(what); }, step.what);
    }
  }

 private:
  // --- colours and fills ---
  void SetColour(uint8_t value) { SetColour(c_, cr_, value, 1.0); }
  void SetColour(const CairoLibrary& c, cairo_t* cr, uint8_t value, double alpha) const {
    if (indexed_) {
      c.cairo_set_source_rgb(cr, (value & 15) * IndexStep / 255.0, 0, 0);
      return;
    }
    const Rgb& rgb = screen_.palette[value & 15];
    c.cairo_set_source_rgba(cr, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0, alpha);
  }

  // Fills the current path with the fill pattern repeated from the screen's corner: the
  // set bits in the fill colour, the others in pixel value 0. The path is filled in the
  // colour, then pixel value 0 goes over it through a tile of the pattern's clear bits:
  // one tile serves the pattern in every colour, and a document writes each tile once.
  void FillPath(const drawing::FillStyle& fill) {
    if (fill.pattern == 0 || fill.pattern == 1) {
      SetColour(fill.pattern == 0 ? 0 : fill.color);
      return c_.cairo_fill(cr_);
    }
    SetColour(fill.color);
    c_.cairo_fill_preserve(cr_);
    c_.cairo_set_source(cr_, ClearBits(fill.pattern));
    c_.cairo_fill(cr_);
  }

  cairo_pattern_t* ClearBits(uint8_t fill_pattern) {
    if (auto it = tiles_.find(fill_pattern); it != tiles_.end()) return it->second;
    cairo_rectangle_t extents{0, 0, 8, 8};
    cairo_surface_t* tile = c_.cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* t = c_.cairo_create(tile);
    if (indexed_) c_.cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
    const uint8_t* rows = drawing::FillPatternRows(fill_pattern);
    uint8_t clear[8];
    for (int y = 0; y < 8; ++y) clear[y] = static_cast<uint8_t>(~rows[y]);
    GlyphRuns(clear, 8, [&](int col, int row, int run, int rows_down) {
      c_.cairo_rectangle(t, col, row, run, rows_down);
    });
    SetColour(c_, t, 0, 1.0);
    c_.cairo_fill(t);
    c_.cairo_destroy(t);
    cairo_pattern_t* pattern = c_.cairo_pattern_create_for_surface(tile);
    tile_surfaces_.push_back(tile);
    c_.cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    c_.cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return tiles_.emplace(fill_pattern, pattern).first->second;
  }

  // --- clipping ---
  bool Touches(const Box& box) const {
    return !(box.x2 <= clip_.x1 || box.x1 >= clip_.x2 + 1 || box.y2 <= clip_.y1 || box.y1 >= clip_.y2 + 1);
  }

  // Whether anything of box can show; clips to the step's clip rectangle when the box
  // reaches beyond it. End with EndClip.
  bool BeginClip(const Box& box) {
    const Box clip{double(clip_.x1), double(clip_.y1), double(clip_.x2 + 1), double(clip_.y2 + 1)};
    clipped_ = false;
    if (box.x2 <= clip.x1 || box.x1 >= clip.x2 || box.y2 <= clip.y1 || box.y1 >= clip.y2) return false;
    if (box.x1 < clip.x1 || box.y1 < clip.y1 || box.x2 > clip.x2 || box.y2 > clip.y2) {
      c_.cairo_save(cr_);
      c_.cairo_rectangle(cr_, clip.x1, clip.y1, clip.x2 - clip.x1, clip.y2 - clip.y1);
      c_.cairo_clip(cr_);
      clipped_ = true;
    }
    return true;
  }
  void EndClip() {
    if (clipped_) c_.cairo_restore(cr_);
    clipped_ = false;
  }

  // --- lines ---
  // A line through the centres of its end pixels, as thick across its shorter axis as
  // the screen draws it, its pattern laid out along its longer axis one bit a pixel.
  void StrokeLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const drawing::LineStyle& style) {
    if (style.pattern == 0) return;
    const double half = style.thickness >= 3 ? 1.5 : 0.5;
    const double ax = double(x1) + 0.5, ay = double(y1) + 0.5, dx = double(x2 - x1), dy = double(y2 - y1);
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    if (steps == 0) {
      if (!(style.pattern & 0x8000)) return;
      const Box box{ax - half, ay - half, ax + half, ay + half};
      if (!BeginClip(box)) return;
      c_.cairo_rectangle(cr_, box.x1, box.y1, 2 * half, 2 * half);
      SetColour(style.color);
      c_.cairo_fill(cr_);
      return EndClip();
    }
    // The part near the clip rectangle only, so that far-off ends stay within cairo's
    // coordinate range; positions along the line are counted in pixel steps.
    const double margin = 4;
    double t0 = 0, t1 = 1;
    auto keep = [&](double p, double q) {  // the line's part where p * t <= q
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      return t0 <= t1;
    };
    if (!keep(-dx, ax - (clip_.x1 - margin)) || !keep(dx, (clip_.x2 + 1 + margin) - ax) ||
        !keep(-dy, ay - (clip_.y1 - margin)) || !keep(dy, (clip_.y2 + 1 + margin) - ay))
      return;
    const double length = std::hypot(dx, dy);
    const double per_step = length / steps;  // along the line, per pixel step
    const double from = t0 * steps - 0.5, to = t1 * steps + 0.5;
    const double ux = dx / steps, uy = dy / steps;  // one pixel step
    const double sx = ax + ux * from, sy = ay + uy * from, ex = ax + ux * to, ey = ay + uy * to;
    const Box box{std::min(sx, ex) - 2, std::min(sy, ey) - 2, std::max(sx, ex) + 2, std::max(sy, ey) + 2};
    if (!BeginClip(box)) return;
    c_.cairo_move_to(cr_, sx, sy);
    c_.cairo_line_to(cr_, ex, ey);
    c_.cairo_set_line_width(cr_, 2 * half / per_step);
    c_.cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    SetDash(style.pattern, per_step, from);
    SetColour(style.color);
    c_.cairo_stroke(cr_);
    c_.cairo_set_dash(cr_, nullptr, 0, 0);
    EndClip();
  }

  // The pattern's runs, starting with the first set bit that follows a clear one, in
  // the line's length; start is where the path starts, in pixel steps from the first end.
  void SetDash(uint16_t pattern, double per_step, double start) {
    if (pattern == 0xFFFF) return c_.cairo_set_dash(cr_, nullptr, 0, 0);
    auto bit = [&](int step) { return (pattern >> (15 - (((step % 16) + 16) % 16))) & 1; };
    int first = 0;
    while (!(bit(first) && !bit(first - 1))) ++first;
    double dashes[16];
    int count = 0;
    for (int i = 0; i < 16;) {
      const int on = bit(first + i);
      int run = 0;
      while (i < 16 && bit(first + i) == on) ++run, ++i;
      dashes[count++] = run * per_step;
    }
    // Pixel `first` covers the steps from first - 0.5: the pattern's start.
    double offset = std::fmod(start + 0.5 - first, 16.0);
    if (offset < 0) offset += 16;
    c_.cairo_set_dash(cr_, dashes, count, offset * per_step);
  }

  // --- the steps ---
  void Draw(const drawing::LineStep& s) { StrokeLine(s.x1, s.y1, s.x2, s.y2, s.line); }

  void Draw(const drawing::RectangleStep& s) { Outline(s.x1, s.y1, s.x2, s.y2, s.line); }

  void Outline(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const drawing::LineStyle& line) {
    const bool thick = line.thickness >= 3;
    if (thick && (x2 - x1 <= 2 || y2 - y1 <= 2)) {  // the bands meet: one block
      return FillBox(x1 - 1, y1 - 1, x2 + 1, y2 + 1, [&] {
        SetColour(line.color);
        c_.cairo_fill(cr_);
      });
    }
    if (x1 == x2 || y1 == y2) return StrokeLine(x1, y1, x2, y2, line);
    // Sides far beyond the clip go as lines, which are cut to it before cairo sees them.
    const int64_t near = 8;
    const bool far = x1 < clip_.x1 - near || y1 < clip_.y1 - near || x2 > clip_.x2 + near || y2 > clip_.y2 + near;
    if (line.pattern == 0xFFFF && !far) {
      const double half = thick ? 1.5 : 0.5;
      const Box box{x1 - half + 0.5, y1 - half + 0.5, x2 + half + 0.5, y2 + half + 0.5};
      if (!BeginClip(box)) return;
      c_.cairo_rectangle(cr_, double(x1) + 0.5, double(y1) + 0.5, double(x2 - x1), double(y2 - y1));
      c_.cairo_set_line_width(cr_, 2 * half);
      c_.cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
      SetColour(line.color);
      c_.cairo_stroke(cr_);
      return EndClip();
    }
    // Each side starts its pattern afresh, as on the screen.
    const int64_t inset = thick ? 2 : 1;
    StrokeLine(x1 - (thick ? 1 : 0), y1, x2 + (thick ? 1 : 0), y1, line);
    StrokeLine(x1 - (thick ? 1 : 0), y2, x2 + (thick ? 1 : 0), y2, line);
    if (y2 - y1 >= 2 * inset) {
      StrokeLine(x1, y1 + inset, x1, y2 - inset, line);
      StrokeLine(x2, y1 + inset, x2, y2 - inset, line);
    }
  }

  // The pixels x1..x2, y1..y2 within the clip, in the source set_source makes.
  template <typename FillPath>
  void FillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, FillPath fill_path) {
    x1 = std::max<int64_t>(x1, clip_.x1), y1 = std::max<int64_t>(y1, clip_.y1);
    x2 = std::min<int64_t>(x2, clip_.x2), y2 = std::min<int64_t>(y2, clip_.y2);
    if (x1 > x2 || y1 > y2) return;
    c_.cairo_rectangle(cr_, double(x1), double(y1), double(x2 - x1 + 1), double(y2 - y1 + 1));
    fill_path();
  }

  void Draw(const drawing::BarStep& s) {
    FillBox(s.x1, s.y1, s.x2, s.y2, [&] { FillPath(s.fill); });
  }

  void Draw(const drawing::Bar3DStep& s) {
    FillBox(s.x1, s.y1, s.x2, s.y2, [&] { FillPath(s.fill); });
    drawing::LineStyle outline = s.line;
    outline.exclusive_or = false;
    Outline(s.x1, s.y1, s.x2, s.y2, outline);
    if (s.depth <= 0) return;
    const int64_t d = s.depth, rise = s.rise;
    StrokeLine(s.x2, s.y2, s.x2 + d, s.y2 - rise, s.line);
    StrokeLine(s.x2 + d, s.y2 - rise, s.x2 + d, s.y1 - rise, s.line);
    if (s.top) {
      StrokeLine(s.x2, s.y1, s.x2 + d, s.y1 - rise, s.line);
      StrokeLine(s.x1, s.y1, s.x1 + d, s.y1 - rise, s.line);
      StrokeLine(s.x1 + d, s.y1 - rise, s.x2 + d, s.y1 - rise, s.line);
    }
  }

  void Draw(const drawing::PieSliceStep& s) {
    if (s.rx <= 0 || s.ry <= 0) return;
    const double cx = double(s.cx) + 0.5, cy = double(s.cy) + 0.5, rx = double(s.rx), ry = double(s.ry);
    const double half = s.line.thickness >= 3 ? 1.5 : 0.5;
    if (!BeginClip(Box{cx - rx - half, cy - ry - half, cx + rx + half, cy + ry + half})) return;
    // The path on the unit circle, squeezed to the ellipse; angles run
    // counter-clockwise on the screen, clockwise in cairo's y-downwards terms.
    auto path = [&] {
      c_.cairo_save(cr_);
      c_.cairo_translate(cr_, cx, cy);
      c_.cairo_scale(cr_, rx, ry);
      if (s.full) {
        c_.cairo_arc(cr_, 0, 0, 1, 0, 2 * Pi);
      } else {
        const double start = -s.start_angle * Pi / 180, end = -(s.start_angle + s.sweep) * Pi / 180;
        c_.cairo_move_to(cr_, 0, 0);
        c_.cairo_arc_negative(cr_, 0, 0, 1, start, end);
      }
      c_.cairo_close_path(cr_);
      c_.cairo_restore(cr_);  // the path stays; the line width is the screen's again
    };
    path();
    FillPath(s.fill);
    path();
    c_.cairo_set_line_width(cr_, 2 * half);
    c_.cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    SetColour(s.line.color);
    c_.cairo_stroke(cr_);
    EndClip();
  }

  void Draw(const drawing::RegionStep& s) {
    if (s.outlines.empty()) return;
    for (const auto& outline : s.outlines) {
      c_.cairo_move_to(cr_, outline[0].x, outline[0].y);
      for (std::size_t i = 1; i < outline.size(); ++i) c_.cairo_line_to(cr_, outline[i].x, outline[i].y);
      c_.cairo_close_path(cr_);
    }
    c_.cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    FillPath(s.fill);
    c_.cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }

  // Glyph rows as squares of size pixels; place(column, row, run, rows) gives each run's
  // rectangle in screen pixels.
  template <typename Place>
  void GlyphSquares(const uint8_t* rows, int height, Place place) {
    GlyphRuns(rows, height, [&](int col, int row, int run, int rows_down) {
      const Box b = place(col, row, run, rows_down);
      c_.cairo_rectangle(cr_, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
    });
  }

  // The squares of one bitmap letter in a cell of 8 x 8 squares of size pixels whose
  // corner is (x, y); a vertical letter is turned a quarter to the left.
  void LetterSquares(uint8_t ch, double size, bool vertical, double x, double y) {
    const double cell = 8 * size;
    GlyphSquares(drawing::BitmapGlyph(ch), 8, [&](int col, int row, int run, int rows) {
      if (vertical)
        return Box{x + row * size, y + cell - (col + run) * size, x + (row + rows) * size, y + cell - col * size};
      return Box{x + col * size, y + row * size, x + (col + run) * size, y + (row + rows) * size};
    });
  }

  void Draw(const drawing::TextStep& s) {
    const double left = double(s.left), top = double(s.top), along = double(s.along), across = double(s.across);
    const Box box = s.vertical ? Box{left - 2, top - 2, left + across * 2 + 2, top + along + 2}
                               : Box{left - 2, top - across, left + along + 2, top + across * 2 + 2};
    if (!BeginClip(box)) return;
    if (s.font == 0) {
      BitmapText(s);
    } else {
      drawing::ForEachStroke(s, [&](const std::vector<std::pair<double, double>>& polyline) {
        Box reach{polyline[0].first, polyline[0].second, polyline[0].first, polyline[0].second};
        for (const auto& [x, y] : polyline)
          reach = Box{std::min(reach.x1, x), std::min(reach.y1, y), std::max(reach.x2, x), std::max(reach.y2, y)};
        if (!Touches(Box{reach.x1 - 1, reach.y1 - 1, reach.x2 + 1, reach.y2 + 1})) return;
        c_.cairo_move_to(cr_, polyline[0].first, polyline[0].second);
        for (std::size_t i = 1; i < polyline.size(); ++i) c_.cairo_line_to(cr_, polyline[i].first, polyline[i].second);
      });
      c_.cairo_set_line_width(cr_, 1);
      c_.cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      c_.cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      SetColour(s.color);
      c_.cairo_stroke(cr_);
    }
    // Only a text that starts near the screen: cairo counts in a limited range.
    const bool near_screen = std::fabs(left) < 65536 && std::fabs(top) < 65536 && along < 65536;
    if (findable_text_ && near_screen && s.font != 0) FindableText(s);
    EndClip();
  }

  // The bitmap font's letters of a text that can show. The indexed picture fills their
  // squares, pixel for pixel; vector documents show them in the bitmap font, as text.
  void BitmapText(const drawing::TextStep& s) {
    const double size = double(s.size), cell = 8 * size;
    const double bottom = double(s.top + s.along);  // the vertical text's first letter ends here
    ClearLetters();
    for (std::size_t i = 0; i < s.text.size(); ++i) {
      const double offset = double(i) * cell;
      const Box glyph = s.vertical ? Box{double(s.left), bottom - offset - cell, double(s.left) + cell, bottom - offset}
                                   : Box{double(s.left) + offset, double(s.top), double(s.left) + offset + cell,
                                         double(s.top) + cell};
      if (!Touches(glyph)) continue;
      const auto ch = static_cast<uint8_t>(s.text[i]);
      if (indexed_) {
        LetterSquares(ch, size, s.vertical, glyph.x1, glyph.y1);
        continue;
      }
      // A blank letter is left out where no reader takes the text's words.
      if (!findable_text_ && IsBlank(ch)) continue;
      AddLetter(ch, glyph, s.vertical);
    }
    if (indexed_) {
      SetColour(s.color);
      return c_.cairo_fill(cr_);
    }
    ShowLetters(s.vertical, size, size, s.color, 1.0, findable_text_ && !Repeated(s));
  }

  void ClearLetters() {
    glyphs_.clear();
    utf8_.clear();
    clusters_.clear();
  }

  // Whether a text's letters stand across the page: readers take those the right way
  // round only in the mirrored font (see ShowLetters).
  bool Mirrored(bool vertical) const { return vertical != turned_; }

  // One letter of the bitmap font in its cell, in a text to show. Its origin is the
  // corner its glyph is drawn from: the cell's top left, or its bottom left for the
  // mirrored font, as the letter stands; in a PDF moved a hair's breadth right and down,
  // so that a reader that snaps each letter to whole pixels (poppler) never rounds it
  // into the pixel before.
  void AddLetter(uint8_t ch, const Box& cell, bool vertical) {
    const double nudge = findable_text_ ? LetterNudge : 0;
    const double x = vertical && Mirrored(vertical) ? cell.x2 : cell.x1;
    const double y = vertical || Mirrored(vertical) ? cell.y2 : cell.y1;
    glyphs_.push_back(cairo_glyph_t{ch, x + nudge, y + nudge});
    char bytes[4];
    const int n = cp437::EncodeUtf8(cp437::ToUnicode[ch], bytes);
    utf8_.append(bytes, static_cast<std::size_t>(n));
    clusters_.push_back(cairo_text_cluster_t{n, 1});
  }

  // The letters added since ClearLetters in the bitmap font, each glyph pixel along by
  // across screen pixels; as text a reader finds when findable.
  void ShowLetters(bool vertical, double along, double across, uint8_t color, double alpha, bool findable) {
    if (glyphs_.empty()) return;
    // Letters that stand across the page are the mirrored font under a mirroring
    // matrix: the same letters, but PDF readers, which take a text's direction from its
    // font's matrix and read a plain quarter turn of this font backwards, then read it
    // forwards.
    const bool mirrored = Mirrored(vertical);
    c_.cairo_set_font_face(cr_, cache_.LetterFont(mirrored));
    const double flip = mirrored ? -1 : 1;
    const cairo_matrix_t m = vertical ? cairo_matrix_t{0, -along, flip * across, 0, 0, 0}
                                      : cairo_matrix_t{along, 0, 0, flip * across, 0, 0};
    c_.cairo_set_font_matrix(cr_, &m);
    SetColour(c_, cr_, color, alpha);
    if (findable) {
      c_.cairo_show_text_glyphs(cr_, utf8_.data(), int(utf8_.size()), glyphs_.data(), int(glyphs_.size()),
                                clusters_.data(), int(clusters_.size()), cairo_text_cluster_flags_t(0));
    } else {
      c_.cairo_show_glyphs(cr_, glyphs_.data(), int(glyphs_.size()));
    }
  }

  // Whether the text was shown already a pixel or two aside (a bold title): a reader
  // takes it once.
  bool Repeated(const drawing::TextStep& s) {
    for (const auto& [text, x, y] : findable_)
      if (text == s.text && std::llabs(x - s.left) <= 3 && std::llabs(y - s.top) <= 3) return true;
    findable_.emplace_back(s.text, s.left, s.top);
    return false;
  }

  // A stroked text as letters a reader can search and copy: the bitmap font's, laid
  // over the box the strokes fill, so faint that no colour changes.
  void FindableText(const drawing::TextStep& s) {
    if (s.text.find_first_not_of(' ') == std::string::npos || s.along <= 0 || s.across <= 0 || Repeated(s)) return;
    ClearLetters();
    const double along = double(s.along), across = double(s.across), step = along / double(s.text.size());
    // A text reaching past the screen's edge is moved onto it: readers leave out
    // letters off the page.
    const drawing::Recording& r = screen_.recording;
    auto kept = [](double start, double length, double limit) { return std::max(0.0, std::min(start, limit - length)); };
    const double left = s.vertical ? double(s.left) : kept(double(s.left), along, r.width);
    const double top = s.vertical ? kept(double(s.top), along, r.height) : double(s.top);
    for (std::size_t i = 0; i < s.text.size(); ++i) {
      const double offset = double(i) * step, bottom = top + along - offset;
      AddLetter(static_cast<uint8_t>(s.text[i]),
                s.vertical ? Box{left, bottom - step, left + across, bottom}
                           : Box{left + offset, top, left + offset + step, top + across},
                s.vertical);
    }
    ShowLetters(s.vertical, step / 8, double(s.across) / 8, s.color, FindableTextAlpha, true);
  }

  void Draw(const drawing::CellStep& s) {
    const double x = double(s.x), y = double(s.y);
    if (s.bg) {
      c_.cairo_rectangle(cr_, x, y, 8, s.height);
      SetColour(*s.bg);
      c_.cairo_fill(cr_);
    }
    GlyphSquares(drawing::CellGlyph(s.ch, s.height), s.height,
                 [&](int col, int row, int run, int rows) { return Box{x + col, y + row, x + col + run, y + row + rows}; });
    SetColour(s.fg);
    c_.cairo_fill(cr_);
  }

  void Draw(const drawing::PixelsStep& s) {
    for (int row = 0; row < s.height; ++row)
      for (int col = 0; col < s.width;) {
        const uint8_t value = s.pixels[static_cast<std::size_t>(row * s.width + col)];
        int end = col;
        while (end < s.width && s.pixels[static_cast<std::size_t>(row * s.width + end)] == value) ++end;
        c_.cairo_rectangle(cr_, double(s.x + col), double(s.y + row), end - col, 1);
        SetColour(value);
        c_.cairo_fill(cr_);
        col = end;
      }
  }

  const CairoLibrary& c_;
  cairo_t* cr_;
  const PictureScreen& screen_;
  TileCache& cache_;
  std::map<uint8_t, cairo_pattern_t*>& tiles_;
  std::vector<cairo_surface_t*>& tile_surfaces_;
  bool indexed_;
  bool findable_text_;
  bool turned_;
  drawing::Clip clip_;
  bool clipped_ = false;
  std::vector<std::tuple<std::string, int64_t, int64_t>> findable_;  // texts laid so far, where
  // One text's letters in the bitmap font, held to save allocations from text to text.
  std::vector<cairo_glyph_t> glyphs_;
  std::string utf8_;
  std::vector<cairo_text_cluster_t> clusters_;
};

// Where the screen goes on a surface of out_w x out_h: scaled to it, turned for a
// sideways picture (a quarter turn clockwise: the screen's left column at the top).
void PlaceScreen(const CairoLibrary& c, cairo_t* cr, const drawing::Recording& r, double x, double y, double w,
                 double h, bool sideways) {
  c.cairo_translate(cr, x, y);
  if (sideways) {
    c.cairo_translate(cr, w, 0);
    c.cairo_rotate(cr, Pi / 2);
    std::swap(w, h);
  }
  c.cairo_scale(cr, w / r.width, h / r.height);
}

// A cairo object, destroyed when its owner goes.
template <typename T, auto Destroy>
class Owned {
 public:
  Owned(const CairoLibrary& c, T* object) : c_(c), object_(object) {}
  ~Owned() { (c_.*Destroy)(object_); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  operator T*() const { return object_; }

 private:
  const CairoLibrary& c_;
  T* object_;
};
using OwnedSurface = Owned<cairo_surface_t, &CairoLibrary::cairo_surface_destroy>;
using OwnedContext = Owned<cairo_t, &CairoLibrary::cairo_destroy>;

void Check(const CairoLibrary& c, cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw PictureError{std::string("the picture could not be drawn: ") + c.cairo_status_to_string(status)};
}
void Check(const CairoLibrary& c, cairo_t* cr) { Check(c, c.cairo_status(cr)); }

// The document's last bytes written.
void Finish(const CairoLibrary& c, cairo_surface_t* surface) {
  c.cairo_surface_finish(surface);
  Check(c, c.cairo_surface_status(surface));
}

void RequireScreen(const PictureScreen& screen) {
  if (screen.recording.width <= 0 || screen.recording.height <= 0)
    throw PictureError{"there is no graphics screen to make a picture of"};
}

}  // namespace

std::optional<PictureFormat> PictureFormatFromName(std::string_view name) {
  const std::string n = Lower(name);
  if (n == "png") return PictureFormat::Png;
  if (n == "svg") return PictureFormat::Svg;
  if (n == "pdf") return PictureFormat::Pdf;
  return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOfFile(std::string_view file_name) {
  const std::size_t dot = file_name.find_last_of('.');
  if (dot == std::string_view::npos || file_name.find_first_of("/\\", dot) != std::string_view::npos)
    return std::nullopt;
  return PictureFormatFromName(file_name.substr(dot + 1));
}

std::optional<PaperSize> PaperSizeFromName(std::string_view name) {
  const std::string n = Lower(name);
  if (n == "a4") return PaperSize::A4;
  if (n == "letter") return PaperSize::Letter;
  return std::nullopt;
}

bool CairoAvailable() { return Cairo().loaded; }

std::pair<int, int> PictureSize(int width, int height, const PictureOptions& options) {
  int w = width * options.scale, h = height * options.scale;
  if (options.width_pixels && width > 0) {
    w = *options.width_pixels;
    h = std::max(1, static_cast<int>(std::lround(double(height) * w / width)));
  }
  return options.sideways ? std::pair{h, w} : std::pair{w, h};
}

std::vector<uint8_t> DrawPdf(const std::vector<PictureScreen>& screens, const PictureOptions& options) {
  const CairoLibrary& c = NeedCairo();
  if (screens.empty()) throw PictureError{"there is no page to write"};
  for (const PictureScreen& s : screens) RequireScreen(s);
  std::vector<uint8_t> out;
  TileCache tiles(c);  // before the surface, so that it goes after it
  const OwnedSurface surface(c, c.cairo_pdf_surface_create_for_stream(AppendBytes, &out, 100, 100));
  if (!options.title.empty()) c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  c.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "pareto");
  for (const PictureScreen& screen : screens) {
    const drawing::Recording& r = screen.recording;
    double page_w = 0, page_h = 0, x = 0, y = 0, w = 0, h = 0;
    if (options.paper == PaperSize::Picture) {
      const auto [pw, ph] = PictureSize(r.width, r.height, options);
      page_w = w = pw * PointsPerPixel;
      page_h = h = ph * PointsPerPixel;
    } else {
      // Landscape, or upright for a sideways picture; the chart as large as fits.
      const double long_side = options.paper == PaperSize::A4 ? 841.89 : 792;
      const double short_side = options.paper == PaperSize::A4 ? 595.28 : 612;
      page_w = options.sideways ? short_side : long_side;
      page_h = options.sideways ? long_side : short_side;
      const double aspect = options.sideways ? 1 / ScreenAspect : ScreenAspect;
      w = page_w - 2 * SheetMargin;
      h = w / aspect;
      if (h > page_h - 2 * SheetMargin) {
        h = page_h - 2 * SheetMargin;
        w = h * aspect;
      }
      x = (page_w - w) / 2;
      y = (page_h - h) / 2;
    }
    c.cairo_pdf_surface_set_size(surface, page_w, page_h);
    const OwnedContext cr(c, c.cairo_create(surface));
    PlaceScreen(c, cr, r, x, y, w, h, options.sideways);
    Painter(c, cr, screen, tiles, Target::Pdf, options.sideways).Paint();
    c.cairo_show_page(cr);
    Check(c, cr);
  }
  Finish(c, surface);
  return out;
}

std::vector<uint8_t> DrawSvg(const PictureScreen& screen, const PictureOptions& options) {
  const CairoLibrary& c = NeedCairo();
  RequireScreen(screen);
  const drawing::Recording& r = screen.recording;
  const auto [w, h] = PictureSize(r.width, r.height, options);
  std::vector<uint8_t> out;
  TileCache tiles(c);  // before the surface, so that it goes after it
  const OwnedSurface surface(c, c.cairo_svg_surface_create_for_stream(AppendBytes, &out, w, h));
  c.cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  {
    const OwnedContext cr(c, c.cairo_create(surface));
    PlaceScreen(c, cr, r, 0, 0, w, h, options.sideways);
    Painter(c, cr, screen, tiles, Target::Svg).Paint();
    Check(c, cr);
  }
  Finish(c, surface);
  return out;
}

IndexedPicture DrawIndexed(const PictureScreen& screen, const PictureOptions& options) {
  const CairoLibrary& c = NeedCairo();
  RequireScreen(screen);
  const drawing::Recording& r = screen.recording;
  const auto [w, h] = PictureSize(r.width, r.height, options);
  TileCache tiles(c);  // before the surface, so that it goes after it
  const OwnedSurface surface(c, c.cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  const OwnedContext cr(c, c.cairo_create(surface));
  // Every pixel one of the screen's: edges are not blended, so each reads back exactly.
  c.cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  PlaceScreen(c, cr, r, 0, 0, w, h, options.sideways);
  Painter(c, cr, screen, tiles, Target::Indexed).Paint();
  Check(c, cr);
  Check(c, c.cairo_surface_status(surface));
  c.cairo_surface_flush(surface);
  const unsigned char* data = c.cairo_image_surface_get_data(surface);
  const int stride = c.cairo_image_surface_get_stride(surface);
  IndexedPicture picture;
  picture.width = w;
  picture.height = h;
  picture.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    uint8_t* to = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const int red = static_cast<int>((row[x] >> 16) & 0xFF);
      to[x] = static_cast<uint8_t>(std::min(15, (red + IndexStep / 2) / IndexStep));
    }
  }
  return picture;
}
